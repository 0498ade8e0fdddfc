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

    const char* kind() const override { return "Stage"; }

private:
    friend class DisplayObject;
    void tick();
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
};

// Every playing clip of more than one frame under `root`, in tree order (parents first).
void collectPlaying(DisplayObject& root, std::vector<Handle<Clip>>& out);

} // namespace engine
