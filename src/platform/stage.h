#pragma once

#include "clip.h"
#include "display_object.h"
#include "ports.h"
#include "scheduler.h"

#include <memory>
#include <string>

namespace engine {

class ClipLibrary;
class TextField;

// The top of the display tree: it owns the clock, turns raw input into events and is
// where stage-level listeners sit. Its input, focus, text, resize and pump calls are where
// destroyed objects get freed (see DeferredFree), once the call is done with them.
class Stage : public DisplayObject {
public:
    Stage(Ports ports, double width = 800, double height = 480);
    ~Stage() override;

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    void resize(double w, double h);

    Ports& ports() { return ports_; }
    Scheduler& scheduler() { return scheduler_; }
    int64_t nowMs() const { return scheduler_.nowMs(); }
    // Runs due ticks, timers, delays and tweens up to `ms` from now.
    void advance(int64_t ms) { scheduler_.advanceMs(ms); }
    // Delivers outside completions (HTTP) between frames.
    void pump();

    // Raw input, in stage pixels.
    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    bool pointerIsDown() const { return pointerDown_; }
    Point pointer() const { return pointer_; }
    // Returns whether a handler consumed the key.
    bool keyDown(Key key);
    void focusLost();
    void focusGained();
    void typeText(const std::string& utf8);
    void deleteBack();

    // The object that would take a press at this point, or nullptr.
    DisplayObject* targetAt(Point stagePoint) const;

    TextField* focus() const;
    void setFocus(TextField* field);

    DisplayObject* dragged() const { return dragged_.get(); }

    // Whether anything shown differs from the frame last marked drawn: a change counted by
    // drawRevision, or the caret of the focused input field blinking. An idle stage needs
    // neither drawing nor presenting.
    bool needsRedraw() const;
    void markDrawn();
    static constexpr int64_t kCaretBlinkMs = 500;
    // Whether the caret shows in `field` now (it blinks while the field has the focus).
    bool caretShown(const TextField& field) const;

    const char* kind() const override { return "Stage"; }

    // The clips that will advance at the next tick: playing, on this stage, more than one
    // frame. Kept as clips start, stop, join and leave, so a tick never walks the tree.
    size_t playingCount();

private:
    friend class DisplayObject;
    friend class Clip;
    void tick();
    // `placed`: the clip was just put into the tree, so the order may have changed.
    void listPlaying(Clip& clip, bool placed);
    void playingOutOfOrder() { playingOutOfOrder_ = true; }
    void prunePlaying();
    void beginDrag(DisplayObject& obj, std::optional<Rect> bounds);
    void endDrag(DisplayObject& obj);
    void updateDrag();
    void bubble(EventType type, DisplayObject* target, Point p);
    void stageEvent(EventType type, Point p);
    void moveFocusByTab();

    Ports ports_;
    Scheduler scheduler_;
    double width_, height_;
    bool pointerDown_ = false;
    Point pointer_;
    Handle<DisplayObject> pressTarget_;
    Handle<DisplayObject> dragged_;
    Point dragOffset_;
    std::optional<Rect> dragBounds_;
    Handle<TextField> focus_;
    std::vector<Handle<Clip>> playing_;
    bool playingOutOfOrder_ = false;
    std::optional<uint64_t> drawnRevision_;
    bool drawnCaret_ = false;
};

} // namespace engine
