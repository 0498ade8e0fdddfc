#pragma once

#include "events.h"
#include "geometry.h"
#include "handle.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Stage;
class Clip;

struct GlowFilter {
    uint32_t color = 0xFFFFFF;
    double alpha = 1;
    double blurX = 7;
    double blurY = 7;
    double strength = 5;
    int quality = 1;
    bool operator==(const GlowFilter&) const = default;
};

// What sits in the tree: a node with a transform, ordered children and listeners.
// Objects are made with make_shared (or a library) and owned by their parent; everything
// else refers to them through Handle.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    DisplayObject* parent() const { return parent_; }
    Stage* stage() const;
    bool destroyed() const { return destroyed_; }
    // True when this object is `ancestor` or lies below it.
    bool isInside(const DisplayObject* ancestor) const;

    // Children, bottom first.
    DisplayObject* addChild(std::shared_ptr<DisplayObject> child);
    DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, size_t index);
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    // Removes the child and destroys it: it and everything below it never act again. It stays
    // in memory until control is back with the stage (see DeferredFree).
    void destroyChild(DisplayObject* child);
    void setChildIndex(DisplayObject* child, size_t index);
    size_t childIndex(const DisplayObject* child) const;
    size_t numChildren() const { return children_.size(); }
    DisplayObject* childAt(size_t index) const;
    DisplayObject* child(std::string_view name) const;
    // Dotted chain of instance names, e.g. "door.door1.hit".
    DisplayObject* path(std::string_view dotted) const;
    template <class T> T* childAs(std::string_view name) const {
        return dynamic_cast<T*>(child(name));
    }
    template <class T> T* pathAs(std::string_view dotted) const {
        return dynamic_cast<T*>(path(dotted));
    }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // Transform. Setting one by code takes the property away from the timeline.
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    // Whether it and every ancestor are visible: drawn, when it stands on the stage.
    bool visibleWithAncestors() const;
    void setX(double v);
    void setY(double v);
    void setPosition(double px, double py);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    void setRotation(double v);
    void setAlpha(double v);
    void setVisible(bool v);
    // Size in the parent's space; setting it changes the scale.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);
    bool scriptControlled() const { return scriptControlled_; }
    // Used by the timeline: moves without taking the property away from it.
    void setTimelineTransform(double px, double py, double sx, double sy, double rot, double a);

    Matrix localMatrix() const;
    Matrix globalMatrix() const; // to stage space
    // Bounds of everything drawn in this subtree, in `space` (nullptr: stage space).
    std::optional<Rect> bounds(const DisplayObject* space = nullptr) const;
    Rect boundsOrEmpty(const DisplayObject* space = nullptr) const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    bool hitTestObject(const DisplayObject& other) const;
    // Is the stage point over this subtree? shape=false: its bounding box only.
    bool hitTestPoint(Point stagePoint, bool shape) const;
    // A box in local space around everything in the subtree that could be hit, hidden parts
    // and masks included: a point outside it hits nothing below. Kept until something in the
    // subtree moves, joins or leaves, so hit tests skip whole subtrees without walking them.
    const std::optional<Rect>& reachBounds() const;

    // Input.
    bool mouseEnabled() const { return mouseEnabled_; }
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    // Leaves (art, shapes) are never event targets; their nearest container takes input.
    virtual bool interactive() const { return true; }

    // Look.
    const std::optional<GlowFilter>& glow() const { return glow_; }
    void setGlow(std::optional<GlowFilter> g);
    // Clips drawing and input of the children to this rectangle (local space).
    const std::optional<Rect>& maskRect() const { return mask_; }
    void setMaskRect(std::optional<Rect> r);
    // Clips this object's own drawing and input to a rectangle of its parent's space: a
    // window that items slide through while they move.
    const std::optional<Rect>& clipRect() const { return clip_; }
    void setClipRect(std::optional<Rect> r);

    // Listeners: a name identifies a handler on this object, so attaching it twice changes
    // nothing and detaching names it. An owner, when given, ends the listener with it.
    void addListener(EventType type, std::string name, Handler fn,
                     const DisplayObject* owner = nullptr);
    void removeListener(EventType type, std::string_view name,
                        const DisplayObject* owner = nullptr);
    bool hasListener(EventType type, std::string_view name) const;
    // A control: shows as a button and runs `fn` on a tap, as the named handler.
    void onTap(std::string name, std::function<void()> fn, const DisplayObject* owner = nullptr);
    // The control at `dotted` below this object, as `onTap` with this object as the owner;
    // false when there is no such control.
    bool onTapBelow(std::string_view dotted, std::string name, std::function<void()> fn);
    size_t listenerCount(EventType type) const;
    // Runs this object's listeners for e (e.currentTarget is set here).
    void dispatch(Event& e);

    // Follow the finger, keeping the grab offset, within `bounds` (parent space, for x/y).
    void startDrag(std::optional<Rect> bounds = std::nullopt);
    void stopDrag();

    // Own drawn geometry of a leaf, in local space.
    virtual std::optional<Rect> contentRect() const { return std::nullopt; }
    virtual bool contentContains(Point local) const;

    virtual const char* kind() const { return "Sprite"; }
    // The clip this object is, without a dynamic_cast on every node of a tree walk.
    virtual Clip* asClip() { return nullptr; }
    void dump(std::ostream& out, int indent = 0) const;
    std::string dumpString() const;

protected:
    virtual void dumpSelf(std::ostream& out) const;
    virtual void onDestroy() {}
    // Something this object draws changed (see drawRevision).
    static void changed();

private:
    friend class Clip;
    friend class Stage;
    void markDestroyed();
    // Ends the listeners this object owns on other objects (the stage among them): they
    // never run again, and what their handlers hold is let go now, not when their event
    // next comes to their host.
    void endOwnedListeners() const;
    void detachFromParent();
    // This object moved, or its subtree gained or lost something: the reach of it and of
    // its ancestors is out of date.
    void moved();
    void invalidateReach();
    void listPlayingClips(Stage& stage);
    void insertChild(std::shared_ptr<DisplayObject> child, size_t index);
    // Puts new children, which have no parent yet, in at once: each before the child that
    // stands at its index now (the number of children: on top), indices not decreasing, and
    // those of one index in their order. One pass over the children however many come.
    void insertChildren(std::vector<std::pair<size_t, std::shared_ptr<DisplayObject>>> fresh);

    struct Listener {
        EventType type;
        std::string name;
        Handler fn;
        std::weak_ptr<const DisplayObject> owner;
        bool hasOwner = false;
        bool removed = false;
    };

    std::string name_;
    DisplayObject* parent_ = nullptr;
    std::vector<std::shared_ptr<DisplayObject>> children_;
    std::vector<std::shared_ptr<Listener>> listeners_;
    // The listeners this object owns, on any object. Owning a listener does not change the
    // owner, so this is kept from const owners too.
    mutable std::vector<std::weak_ptr<Listener>> ownedListeners_;
    mutable size_t ownedTidyAt_ = 8;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool mouseChildren_ = true;
    bool buttonMode_ = false;
    bool scriptControlled_ = false;
    bool destroyed_ = false;
    std::optional<GlowFilter> glow_;
    std::optional<Rect> mask_;
    std::optional<Rect> clip_;
    mutable std::optional<Rect> reach_;
    mutable bool reachValid_ = false;
};

// Counts every change to anything that is drawn, on any stage of this thread: transforms,
// visibility, alpha, looks, the children of an object, text and fills. Equal values set
// again are no change. A frame drawn at one count needs no redraw while it stays the same.
uint64_t drawRevision();

// False when nothing in `o`'s subtree can be hit at this point of its local space.
bool mayReach(const DisplayObject& o, Point local);

using Sprite = DisplayObject;

// Destroyed objects are detached at once but freed only when no engine entry point is on the
// stack any more: while one of these is open, they wait, and the outermost frees them as it
// closes. The stage opens one around each input event and pump, the scheduler around each
// advance, a clip around each frame entry and an object around each dispatch, so code may go on
// using what it has just destroyed until it returns.
class DeferredFree {
public:
    DeferredFree();
    ~DeferredFree();
    DeferredFree(const DeferredFree&) = delete;
    DeferredFree& operator=(const DeferredFree&) = delete;
};

} // namespace engine
