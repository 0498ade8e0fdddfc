#pragma once

#include "../find.h"
#include "../stage.h"
#include "fakes.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::testkit {

// What an input call did; false with a message when it could not be carried out.
struct Result {
    bool ok = true;
    std::string message;
    explicit operator bool() const { return ok; }
};

// Drives a stage on a virtual clock, as a player would: input by instance path, time by
// advance(). Paths are resolved from the root (by default the stage's first child); a
// path whose first segment names another child of the stage (an overlay drawn above the
// game, such as a prompt) resolves below that child.
//
// The checked input calls take one finger, as a phone's input layer does: a press while a
// finger is down is refused, and so is any point off the stage.
class Harness {
public:
    explicit Harness(double width = 800, double height = 480);
    // With ports of the caller's own (a real HTTP port, say); fakes fill the rest.
    Harness(Ports ports, double width, double height);
    // Whether the ports that reach beyond the machine (HTTP, the browser, the video player)
    // are faked, or missing as in a game built without the network.
    enum class Network { Faked, Missing };
    Harness(Network network, double width = 800, double height = 480);

    Stage& stage() { return *stage_; }
    FakePorts& fakes() { return fakes_; }
    FakeAudio& audio() { return fakes_.audio; }
    FakeHttp& http() { return fakes_.http; }
    FakeBrowser& browser() { return fakes_.browser; }
    FakeApp& app() { return fakes_.app; }
    FakeRating& rating() { return fakes_.rating; }
    FakeVideo& video() { return fakes_.video; }

    void setRoot(DisplayObject* root) { root_.reset(root); }
    DisplayObject* root() const;
    // The one object at this path (wildcards allowed), or nullptr and lastError().
    DisplayObject* find(const std::string& path);
    template <class T> T* findAs(const std::string& path) { return dynamic_cast<T*>(find(path)); }
    bool exists(const std::string& path);
    const std::string& lastError() const { return lastError_; }

    // Time: ticks, timers, delays, tweens and outside completions in due order.
    void advance(int64_t ms);
    // Advances to the next timeline tick, so that exactly one frame passes.
    void advanceFrame();
    // Advances frame by frame (sleeping a little real time between) until `done` holds or
    // `realMs` of real time have passed; for tests against real servers.
    bool waitFor(const std::function<bool()>& done, int realMs);
    // Runs the game with its clock following real time, frame by frame, until `done` holds
    // or `realMs` of real time have passed; for outside answers that take real time.
    bool runRealTime(const std::function<bool()>& done, int realMs);

    // Input at the centre of the object's stage bounds, after checking that the object
    // (or something inside it) is what takes input there.
    Result tap(const std::string& path);
    Result press(const std::string& path);
    Result release();
    Result drag(const std::string& fromPath, const std::string& toPath);
    Result dragTo(const std::string& fromPath, Point to);
    Result swipe(double x1, double y1, double x2, double y2);
    // Input at stage points, checked only for the stage's edges and the one finger.
    Result tapPoint(Point p);
    Result pressPoint(Point p);
    Result movePoint(Point p);
    // Why a finger cannot come down at p now, or "" if it can.
    std::string refusedPoint(Point p) const;
    // Raw input at stage points, with no checks.
    void tapAt(Point p);
    void pressAt(Point p);
    void moveTo(Point p);
    void releaseAt(Point p);
    bool key(Key k);
    void focusLost() { stage_->focusLost(); }
    void focusGained() { stage_->focusGained(); }
    void type(const std::string& text) { stage_->typeText(text); }
    void backspace() { stage_->deleteBack(); }

    // Centre of the object's stage bounds; error when it has none.
    Result centerOf(const std::string& path, Point& out);
    // Why the object at this path cannot take a press now, or "" if it can.
    std::string blockedReason(const std::string& path);

private:
    Result checkTarget(const std::string& path, Point& at);
    Result dragBetween(Point from, Point to);
    void advanceUs(int64_t us);
    std::string offStage(Point p) const;

    FakePorts fakes_;
    std::shared_ptr<Stage> stage_;
    Handle<DisplayObject> root_;
    std::string lastError_;
};

} // namespace engine::testkit
