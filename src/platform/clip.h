#pragma once

#include "display_object.h"
#include "scheduler.h"
#include "timeline.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class ClipLibrary;

// A display object with a timeline of numbered frames. Entering a frame puts its
// children in place, runs its script, then the first-frame scripts of the clips just
// created, depth first. Game classes derive from Clip and add frame scripts.
class Clip : public DisplayObject {
public:
    Clip();
    ~Clip() override;

    const std::string& className() const;
    const ClipClassData& timeline() const { return *data_; }
    int currentFrame() const { return current_; }
    int totalFrames() const { return data_->totalFrames; }
    std::string currentLabel() const;      // at or before the current frame
    std::string currentFrameLabel() const; // on the current frame only
    bool isPlaying() const { return playing_; }
    bool entered() const { return entered_; }
    std::optional<int> frameOf(std::string_view label) const { return data_->frameOf(label); }

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void nextFrame();
    void prevFrame();

    // Timers, delays and tweens owned by this clip: they end silently with it.
    TimerHandle every(int ms, std::function<void()> fn);
    TimerHandle after(int ms, std::function<void()> fn);
    TweenHandle tween(DisplayObject& target, TweenProps props, int ms,
                      std::function<void()> done = {});

    const char* kind() const override { return "Clip"; }
    Clip* asClip() override { return this; }

    // The library that built this clip (nullptr for one made by code).
    ClipLibrary* library() const { return library_; }

    // Used by the library when it builds an instance.
    void attachTimeline(std::shared_ptr<const ClipClassData> data, ClipLibrary* library);

protected:
    using Script = std::function<void()>;
    void addFrameScript(int frame, Script fn);
    void addFrameScript(std::string label, Script fn);
    void dumpSelf(std::ostream& out) const override;

private:
    friend class Stage;
    friend class DisplayObject;
    void placeChildren(int frame);
    void enter(int frame, bool place);
    void enterPendingChildren(int frame, uint64_t serial);
    // Enters every clip in `root`'s subtree that has not entered a frame yet.
    static void enterJoined(DisplayObject& root);
    void runScripts(int frame);
    void gotoFrame(int frame, bool play);
    void advanceTick();
    void listIfPlaying();
    std::shared_ptr<DisplayObject> makeChild(const Span& span);
    size_t insertionIndexFor(int layer) const;
    void insertInLayerOrder(
        const std::vector<std::pair<const Span*, std::shared_ptr<DisplayObject>>>& fresh);
    int resolve(std::string_view label) const;

    std::shared_ptr<const ClipClassData> data_;
    ClipLibrary* library_ = nullptr;
    int current_ = 1;
    bool playing_ = true;
    bool entered_ = false;
    uint64_t entrySerial_ = 0;
    uint64_t enteredTick_ = 0;
    std::map<int, std::vector<Script>> frameScripts_;
    std::map<std::string, std::vector<Script>> labelScripts_;
    // Children placed by the timeline: which span made each.
    std::map<const DisplayObject*, const Span*> placed_;
    // Spans whose child code removed: not put back until the span ends.
    std::set<const Span*> takenAway_;
    // The stage whose list of playing clips holds this one.
    Stage* listedIn_ = nullptr;
};

} // namespace engine
