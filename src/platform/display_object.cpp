/*
 * Keeps the tree of display objects: who is whose child, where each one stands, what it covers,
 * who listens to it and when it is freed. Changes to the tree or to a transform raise a revision
 * counter and put the cached reach of the ancestors out of date; hit tests rebuild it on demand.
 * Destroying goes in two steps: the object is detached and marked at once, while the tree's
 * reference to it is kept until the outermost DeferredFree closes, so that handlers and scripts
 * still on the stack do not lose the object under them.
 */
#include "display_object.h"

#include "clip.h"
#include "stage.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace engine {

namespace {
// The engine runs on one thread; the list is per thread so that nothing has to be locked.
struct Graveyard {
    // How many DeferredFree scopes are open, one inside another.
    int depth = 0;
    // Destroyed objects that wait for the outermost scope to close.
    std::vector<std::shared_ptr<DisplayObject>> dead;
};
thread_local Graveyard graveyard;
thread_local uint64_t revision = 0;

// Two absent rectangles are the same; an absent one differs from any present one, even an empty
// one.
bool sameRect(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h));
}
} // namespace

// Two equal readings on one thread mean that no change was reported between them, so a picture
// drawn at the first still holds.
uint64_t drawRevision() {
    return revision;
}

void DisplayObject::changed() {
    ++revision;
}

// The object's own reach stays valid, since it is kept in its own space, where its position and
// scale play no part. The parent's contains it mapped, and so goes out of date.
void DisplayObject::moved() {
    changed();
    if (parent_) {
        parent_->invalidateReach();
    }
}

void DisplayObject::invalidateReach() {
    // A valid reach implies valid reaches below it, so the walk up stops at the first
    // ancestor already out of date.
    for (DisplayObject* o = this; o && o->reachValid_; o = o->parent_) {
        o->reachValid_ = false;
    }
}

// The box around the content and all descendants, in local space, cached until something below
// moves. Masks, visibility and the destroyed flag are left out, so the box may be too large but
// changing those never makes it stale.
const std::optional<Rect>& DisplayObject::reachBounds() const {
    if (!reachValid_) {
        std::optional<Rect> acc = contentRect();
        for (auto& c : children_) {
            if (const auto& r = c->reachBounds()) {
                Rect mapped = c->localMatrix().apply(*r);
                acc = acc ? acc->united(mapped) : mapped;
            }
        }
        reach_ = acc;
        reachValid_ = true;
    }
    return reach_;
}

void DisplayObject::listPlayingClips(Stage& stage) {
    if (Clip* clip = asClip()) {
        stage.listPlaying(*clip, true);
    }
    for (auto& c : children_) {
        c->listPlayingClips(stage);
    }
}

DeferredFree::DeferredFree() {
    ++graveyard.depth;
}

DeferredFree::~DeferredFree() {
    // An inner scope frees nothing, because code further up the stack may still be using the
    // destroyed objects.
    if (graveyard.depth > 1) {
        --graveyard.depth;
        return;
    }
    // Still counted as open while freeing, so that a destructor that destroys more adds to the
    // list rather than freeing under the loop.
    while (!graveyard.dead.empty()) {
        // The list is moved out before it is freed, since destructors may add to it; the loop goes
        // round until they add no more.
        auto batch = std::move(graveyard.dead);
        graveyard.dead.clear();
        batch.clear();
    }
    --graveyard.depth;
}

bool isAlive(const DisplayObject* object) {
    return object && !object->destroyed();
}

const char* eventTypeName(EventType type) {
    switch (type) {
    case EventType::Press:
        return "press";
    case EventType::Release:
        return "release";
    case EventType::Tap:
        return "tap";
    case EventType::StageRelease:
        return "stageRelease";
    case EventType::TouchBegin:
        return "touchBegin";
    case EventType::TouchEnd:
        return "touchEnd";
    case EventType::EnterFrame:
        return "enterFrame";
    case EventType::KeyDown:
        return "keyDown";
    case EventType::Activate:
        return "activate";
    case EventType::Deactivate:
        return "deactivate";
    case EventType::Resize:
        return "resize";
    case EventType::Change:
        return "change";
    case EventType::FocusIn:
        return "focusIn";
    case EventType::FocusOut:
        return "focusOut";
    }
    return "?";
}

DisplayObject::~DisplayObject() {
    endOwnedListeners();
    // A child may outlive its parent if someone else holds it, and must not be left pointing at
    // freed memory.
    for (auto& c : children_) {
        c->parent_ = nullptr;
    }
}

// The listeners sit in the lists of other objects, which may be in the middle of a dispatch. They
// are therefore only marked here, and those lists drop them later. Clearing the function lets go
// of what it captured at once.
void DisplayObject::endOwnedListeners() const {
    auto owned = std::move(ownedListeners_);
    ownedListeners_.clear();
    for (auto& weak : owned) {
        if (auto l = weak.lock()) {
            l->removed = true;
            l->fn = nullptr; // a running handler runs on a copy
        }
    }
}

// Climbs to the top of the tree and gives nullptr when that is not a Stage, as for a detached
// subtree. A stage is its own stage.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    return const_cast<Stage*>(dynamic_cast<const Stage*>(o));
}

// An object counts as inside itself.
bool DisplayObject::isInside(const DisplayObject* ancestor) const {
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

void DisplayObject::insertChild(std::shared_ptr<DisplayObject> child, size_t index) {
    if (!child || child.get() == this) {
        return;
    }
    if (child->parent_ == this) {
        // Already ours (addChild to bring it to the front): only its place changes, so a
        // timeline child stays the timeline's.
        setChildIndex(child.get(), std::min(index, children_.size() - 1));
        return;
    }
    if (child->parent_) {
        child->detachFromParent();
    }
    // Clamped only now, as detaching has settled the list: an index of 9 among 3 children becomes
    // 3, the end.
    index = std::min(index, children_.size());
    child->parent_ = this;
    DisplayObject* raw = child.get();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    changed();
    invalidateReach();
    if (Stage* s = stage()) {
        raw->listPlayingClips(*s);
    }
}

// Merges the new children in one pass. Their indexes must be in ascending order, at most the
// present number of children, and refer to the list as it is now; the children must have no
// parent, as none is detached here. With A, B present and (0, X), (1, Y), (1, Z) new, the result
// is X, A, Y, Z, B.
void DisplayObject::insertChildren(
    std::vector<std::pair<size_t, std::shared_ptr<DisplayObject>>> fresh) {
    std::vector<DisplayObject*> added;
    std::vector<std::shared_ptr<DisplayObject>> merged;
    merged.reserve(children_.size() + fresh.size());
    size_t next = 0;
    // Runs one step past the last child, for the new ones that go at the end.
    for (size_t i = 0; i <= children_.size(); ++i) {
        for (; next < fresh.size() && fresh[next].first <= i; ++next) {
            std::shared_ptr<DisplayObject>& child = fresh[next].second;
            child->parent_ = this;
            added.push_back(child.get());
            merged.push_back(std::move(child));
        }
        if (i < children_.size()) {
            merged.push_back(std::move(children_[i]));
        }
    }
    children_ = std::move(merged);
    changed();
    invalidateReach();
    if (Stage* s = stage()) {
        for (DisplayObject* child : added) {
            child->listPlayingClips(*s);
        }
    }
}

DisplayObject* DisplayObject::addChild(std::shared_ptr<DisplayObject> child) {
    // The size is one too many for a child already in this list; insertChild brings it down to the
    // last place, which is the front of the picture.
    size_t top = children_.size();
    return addChildAt(std::move(child), top);
}

DisplayObject* DisplayObject::addChildAt(std::shared_ptr<DisplayObject> child, size_t index) {
    if (!child) {
        return nullptr;
    }
    DisplayObject* raw = child.get();
    insertChild(std::move(child), index);
    // Clips added by code enter their first frame at once when they join the stage.
    if (stage()) {
        Clip::enterJoined(*raw);
    }
    return raw;
}

void DisplayObject::detachFromParent() {
    DisplayObject* parent = parent_;
    if (!parent) {
        return;
    }
    auto& sib = parent->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
    if (auto* clip = dynamic_cast<Clip*>(parent)) {
        // Reached when code takes away a child the timeline placed. Its span is remembered, or the
        // next frame would put a new child in its place.
        if (auto placed = clip->placed_.find(this); placed != clip->placed_.end()) {
            clip->takenAway_.insert(placed->second);
            clip->placed_.erase(placed);
        }
    }
    parent->invalidateReach();
    parent_ = nullptr;
    changed();
    if (it != sib.end()) {
        // Keep the object alive while the vector shifts, then let the caller decide.
        auto keep = *it;
        sib.erase(it);
    }
}

std::shared_ptr<DisplayObject> DisplayObject::removeChild(DisplayObject* child) {
    if (!child || child->parent_ != this) {
        return nullptr;
    }
    // The list may hold the last reference, so one is taken before detaching. The caller decides
    // whether the object lives on.
    auto keep = child->shared_from_this();
    child->detachFromParent();
    return keep;
}

// The local scope makes this work outside any other DeferredFree too: the object is then freed on
// return, and otherwise when the outermost scope closes. A child of another parent is left alone.
void DisplayObject::destroyChild(DisplayObject* child) {
    DeferredFree scope;
    Stage* s = stage();
    auto keep = removeChild(child);
    if (keep) {
        // Marked before the scheduler is asked, so that it finds the whole subtree already
        // destroyed.
        keep->markDestroyed();
        if (s) {
            s->scheduler().dropGoneOwners();
        }
        graveyard.dead.push_back(std::move(keep));
    }
}

void DisplayObject::markDestroyed() {
    if (destroyed_) {
        return;
    }
    // Set before onDestroy runs, so that destroying the object again from there does nothing.
    destroyed_ = true;
    if (Stage* s = stage()) {
        if (s->dragged_.get() == this) {
            s->dragged_.reset(nullptr);
        }
    }
    // Both directions are cut: the listeners on this object, and those it owns on others.
    listeners_.clear();
    endOwnedListeners();
    onDestroy();
    for (auto& c : children_) {
        c->markDestroyed();
    }
}

void DisplayObject::setChildIndex(DisplayObject* child, size_t index) {
    if (!child || child->parent_ != this) {
        return;
    }
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](auto& c) { return c.get() == child; });
    // The index is the place in the list after the move: bringing A of A, B, C to 2 gives B, C, A.
    index = std::min(index, children_.size() - 1);
    if (static_cast<size_t>(it - children_.begin()) == index) {
        return;
    }
    auto keep = *it;
    children_.erase(it);
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    // The reach is a union of boxes, which order does not affect, so it stays valid.
    changed();
    if (Stage* s = stage()) {
        s->playingOutOfOrder();
    }
}

size_t DisplayObject::childIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            return i;
        }
    }
    // The number of children stands for "not found"; childAt gives nullptr for it.
    return children_.size();
}

DisplayObject* DisplayObject::childAt(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// When several children share a name, the first in child order that is not destroyed is found.
DisplayObject* DisplayObject::child(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name && !c->destroyed_) {
            return c.get();
        }
    }
    return nullptr;
}

// Goes down one name at a time: "door.handle" looks up "door" here, then "handle" in what was
// found. A missing step gives nullptr, and an empty path gives the object itself.
DisplayObject* DisplayObject::path(std::string_view dotted) const {
    const DisplayObject* o = this;
    while (o && !dotted.empty()) {
        size_t dot = dotted.find('.');
        std::string_view seg = dotted.substr(0, dot);
        o = o->child(seg);
        dotted = dot == std::string_view::npos ? std::string_view{} : dotted.substr(dot + 1);
    }
    return const_cast<DisplayObject*>(o);
}

namespace {
// Sets a transform property; reports whether the value really changed.
bool assign(double& field, double v) {
    if (field == v) {
        return false;
    }
    field = v;
    return true;
}
} // namespace

void DisplayObject::setX(double v) {
    // Set even when the value stays the same: from the first call on, the transform belongs to
    // code, and the timeline stops animating it. The other transform setters and setAlpha do
    // likewise.
    scriptControlled_ = true;
    if (assign(x_, v)) {
        moved();
    }
}
void DisplayObject::setY(double v) {
    scriptControlled_ = true;
    if (assign(y_, v)) {
        moved();
    }
}
void DisplayObject::setPosition(double px, double py) {
    scriptControlled_ = true;
    // Both are assigned whatever the first one did.
    bool movedX = assign(x_, px);
    bool movedY = assign(y_, py);
    if (movedX || movedY) {
        moved();
    }
}
void DisplayObject::setScaleX(double v) {
    scriptControlled_ = true;
    if (assign(scaleX_, v)) {
        moved();
    }
}
void DisplayObject::setScaleY(double v) {
    scriptControlled_ = true;
    if (assign(scaleY_, v)) {
        moved();
    }
}
void DisplayObject::setScale(double v) {
    scriptControlled_ = true;
    bool scaledX = assign(scaleX_, v);
    bool scaledY = assign(scaleY_, v);
    if (scaledX || scaledY) {
        moved();
    }
}
void DisplayObject::setRotation(double v) {
    scriptControlled_ = true;
    if (assign(rotation_, v)) {
        moved();
    }
}
void DisplayObject::setAlpha(double v) {
    scriptControlled_ = true;
    if (assign(alpha_, std::clamp(v, 0.0, 1.0))) {
        // Opacity alters the picture but not the area covered, so no reach goes out of date.
        changed();
    }
}

void DisplayObject::setVisible(bool v) {
    if (visible_ != v) {
        visible_ = v;
        changed();
    }
}

void DisplayObject::setGlow(std::optional<GlowFilter> g) {
    if (g != glow_) {
        glow_ = g;
        changed();
    }
}

void DisplayObject::setMaskRect(std::optional<Rect> r) {
    if (!sameRect(r, mask_)) {
        mask_ = r;
        changed();
    }
}

void DisplayObject::setClipRect(std::optional<Rect> r) {
    if (!sameRect(r, clip_)) {
        clip_ = r;
        changed();
    }
}

// The timeline's own way to set the transform. It leaves scriptControlled_ as it is, so later
// frames can go on animating the object.
void DisplayObject::setTimelineTransform(double px, double py, double sx, double sy, double rot,
                                         double a) {
    // Every field is assigned, whichever changed.
    bool shape = false;
    for (auto [field, value] :
         {std::pair{&x_, px}, {&y_, py}, {&scaleX_, sx}, {&scaleY_, sy}, {&rotation_, rot}}) {
        // assign stands first, as the other order would skip it once shape is true.
        shape = assign(*field, value) || shape;
    }
    bool look = assign(alpha_, a);
    if (shape) {
        moved();
    } else if (look) {
        changed();
    }
}

// Measured along the parent's axes, so scale and rotation count: a box of 100 by 20 turned by 90
// degrees is 20 wide.
double DisplayObject::width() const {
    return boundsOrEmpty(parent_).w;
}
double DisplayObject::height() const {
    return boundsOrEmpty(parent_).h;
}

void DisplayObject::setWidth(double w) {
    // Measured in the object's own space, before its scale: at 50 wide, a width of 100 gives a
    // scale of 2. Without any width there is nothing to scale, and the call has no effect.
    Rect own = boundsOrEmpty(this);
    if (own.w > 0) {
        setScaleX(w / own.w);
    }
}
void DisplayObject::setHeight(double h) {
    Rect own = boundsOrEmpty(this);
    if (own.h > 0) {
        setScaleY(h / own.h);
    }
}

Matrix DisplayObject::localMatrix() const {
    return Matrix::fromTransform(x_, y_, scaleX_, scaleY_, rotation_);
}

Matrix DisplayObject::globalMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        // The parent's matrix goes on the left, so that a point passes through the child's
        // transform first. For a detached object the result ends at the top of its own tree.
        m = p->localMatrix() * m;
    }
    return m;
}

namespace {
// Declared ahead because the two functions call each other, one level of the tree at a time.
void gatherBounds(const DisplayObject& o, const Matrix& toSpace, std::optional<Rect>& acc);

// Bounds of `o`'s own content and children, ignoring o's own mask.
void gatherUnmasked(const DisplayObject& o, const Matrix& toSpace, std::optional<Rect>& acc) {
    if (auto r = o.contentRect()) {
        Rect mapped = toSpace.apply(*r);
        acc = acc ? acc->united(mapped) : mapped;
    }
    for (auto& c : o.children()) {
        // Destroyed children are left out, but hidden ones count towards the bounds.
        if (c->destroyed()) {
            continue;
        }
        gatherBounds(*c, toSpace * c->localMatrix(), acc);
    }
}

// Bounds of `o`'s subtree mapped by `toSpace` (which maps o's local space to the target).
void gatherBounds(const DisplayObject& o, const Matrix& toSpace, std::optional<Rect>& acc) {
    const auto& mask = o.maskRect();
    if (!mask) {
        gatherUnmasked(o, toSpace, acc);
        return;
    }
    // Only what the mask lets through is drawn: clip in local space, then map.
    std::optional<Rect> local;
    // The identity matrix keeps this box in local space, where the mask is given.
    gatherUnmasked(o, Matrix{}, local);
    if (!local) {
        return;
    }
    double l = std::max(local->left(), mask->left());
    double t = std::max(local->top(), mask->top());
    double r = std::min(local->right(), mask->right());
    double b = std::min(local->bottom(), mask->bottom());
    // Nothing is left when the two lie apart: content from 0 to 100 and a mask from 120 to 200
    // give l = 120 and r = 100. Boxes that just touch still give a box of no width.
    if (l > r || t > b) {
        return;
    }
    Rect mapped = toSpace.apply(Rect{l, t, r - l, b - t});
    acc = acc ? acc->united(mapped) : mapped;
}
} // namespace

bool DisplayObject::visibleWithAncestors() const {
    for (const DisplayObject* o = this; o; o = o->parent()) {
        if (!o->visible()) {
            return false;
        }
    }
    return true;
}

namespace {
// Maps `o`'s local space into `space` (nullptr: the stage). An ancestor's space is reached by
// going up, never by inverting: an object scaled to 0 has no inverse, yet its own space and
// its children's are as measurable as ever.
Matrix matrixTo(const DisplayObject& o, const DisplayObject* space) {
    Matrix m;
    for (const DisplayObject* p = &o; p; p = p->parent()) {
        if (p == space) {
            return m;
        }
        m = p->localMatrix() * m;
    }
    // The space is not an ancestor, so the way leads up to the top and down again through the
    // inverse. With nullptr the climb alone is the answer.
    return space ? space->globalMatrix().inverted() * m : m;
}
} // namespace

// Empty when neither the object nor its descendants have content, or when masks leave nothing of
// it. Masks on ancestors are not considered.
std::optional<Rect> DisplayObject::bounds(const DisplayObject* space) const {
    Matrix toSpace = matrixTo(*this, space);
    std::optional<Rect> acc;
    gatherBounds(*this, toSpace, acc);
    return acc;
}

Rect DisplayObject::boundsOrEmpty(const DisplayObject* space) const {
    auto b = bounds(space);
    if (b) {
        return *b;
    }
    // With nothing to measure, the object's origin still gives a position, with no size.
    Point p = matrixTo(*this, space).apply(Point{0, 0});
    return {p.x, p.y, 0, 0};
}

Point DisplayObject::localToGlobal(Point p) const {
    return globalMatrix().apply(p);
}
Point DisplayObject::globalToLocal(Point p) const {
    return globalMatrix().inverted().apply(p);
}

// Compares upright boxes in stage space, so two turned objects may hit although their shapes do
// not touch. An object without bounds hits nothing.
bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    auto a = bounds(nullptr);
    auto b = other.bounds(nullptr);
    return a && b && a->intersects(*b);
}

// A quick way to rule out a whole subtree: false means that nothing in it can be hit, while true
// decides nothing yet.
bool mayReach(const DisplayObject& o, Point local) {
    const auto& r = o.reachBounds();
    if (!r) {
        return false;
    }
    // Boxes mapped through transforms and points mapped back can differ in the last bits.
    double slack = 1e-9 * (1 + std::abs(r->x) + std::abs(r->y) + r->w + r->h);
    return local.x >= r->x - slack && local.x <= r->right() + slack && local.y >= r->y - slack &&
           local.y <= r->bottom() + slack;
}

namespace {
bool shapeHit(const DisplayObject& o, Point stagePoint) {
    // A hidden object rules out its whole subtree, and so does a mask that does not contain the
    // point.
    if (!o.visible() || o.destroyed()) {
        return false;
    }
    Point local = o.globalToLocal(stagePoint);
    if (!mayReach(o, local) || (o.maskRect() && !o.maskRect()->contains(local))) {
        return false;
    }
    if (o.contentContains(local)) {
        return true;
    }
    for (auto& c : o.children()) {
        if (shapeHit(*c, stagePoint)) {
            return true;
        }
    }
    return false;
}
} // namespace

bool DisplayObject::hitTestPoint(Point stagePoint, bool shape) const {
    // The box test takes hidden objects into account as well; the shape test does not.
    if (!shape) {
        auto b = bounds(nullptr);
        return b && b->contains(stagePoint);
    }
    return shapeHit(*this, stagePoint);
}

bool DisplayObject::contentContains(Point local) const {
    auto r = contentRect();
    return r && r->contains(local);
}

void DisplayObject::addListener(EventType type, std::string name, Handler fn,
                                const DisplayObject* owner) {
    for (auto& l : listeners_) {
        // The first listener of a type, name and owner stays and the new function is dropped, so
        // attaching again is harmless. One without an owner blocks its name for all owners.
        if (!l->removed && l->type == type && l->name == name &&
            (!l->hasOwner || l->owner.lock().get() == owner)) {
            return;
        }
    }
    // Listeners ended by their owners wait here until the next dispatch or attachment.
    std::erase_if(listeners_, [](auto& l) { return l->removed; });
    auto l = std::make_shared<Listener>();
    l->type = type;
    l->name = std::move(name);
    l->fn = std::move(fn);
    if (owner) {
        // Both sides hold weak references, so a listener does not keep its owner alive.
        // shared_from_this needs an owner already held by a shared pointer, which rules out
        // passing an object from its own constructor.
        l->owner = owner->shared_from_this();
        l->hasOwner = true;
        auto& owned = owner->ownedListeners_;
        if (owned.size() >= owner->ownedTidyAt_) {
            // Handlers that detach themselves leave expired entries behind.
            std::erase_if(owned, [](auto& w) { return w.expired(); });
            // The limit follows what is left, so that tidying stays rare: 20 live entries put the
            // next one at 40, and 3 put it at 8.
            owner->ownedTidyAt_ = std::max<size_t>(8, 2 * owned.size());
        }
        owned.push_back(l);
    }
    listeners_.push_back(std::move(l));
}

void DisplayObject::removeListener(EventType type, std::string_view name,
                                   const DisplayObject* owner) {
    for (auto& l : listeners_) {
        // Without an owner given, the listeners of all owners under this name go; a listener that
        // has none goes whoever asks.
        if (l->type == type && l->name == name &&
            (!owner || !l->hasOwner || l->owner.lock().get() == owner)) {
            // Marked as well as erased, because a running dispatch holds its own list of the same
            // listeners and must skip this one.
            l->removed = true;
        }
    }
    std::erase_if(listeners_, [](auto& l) { return l->removed; });
}

void DisplayObject::onTap(std::string name, std::function<void()> fn, const DisplayObject* owner) {
    setButtonMode(true);
    addListener(
        EventType::Tap, std::move(name), [fn = std::move(fn)](Event&) { fn(); }, owner);
}

bool DisplayObject::onTapBelow(std::string_view dotted, std::string name,
                               std::function<void()> fn) {
    DisplayObject* target = path(dotted);
    if (!target) {
        return false;
    }
    // The listener belongs to this object, not to the target, so it ends when this object is
    // destroyed even if the target lives on.
    target->onTap(std::move(name), std::move(fn), this);
    return true;
}

bool DisplayObject::hasListener(EventType type, std::string_view name) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](auto& l) { return !l->removed && l->type == type && l->name == name; });
}

size_t DisplayObject::listenerCount(EventType type) const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [&](auto& l) {
        if (l->removed || l->type != type) {
            return false;
        }
        if (l->hasOwner) {
            // A listener whose owner is gone may still be in the list, as it is cleared away
            // later; it is not counted.
            auto o = l->owner.lock();
            return o && !o->destroyed();
        }
        return true;
    }));
}

void DisplayObject::dispatch(Event& e) {
    if (destroyed_) {
        return;
    }
    DeferredFree scope;
    // A handler may destroy this object or drop the last reference to it, and the loop below still
    // needs it.
    auto self = shared_from_this();
    // Handlers may add and remove listeners, so the loop runs over a copy: one added now waits for
    // the next event, and one removed now is skipped.
    std::vector<std::shared_ptr<Listener>> snapshot;
    for (auto& l : listeners_) {
        if (l->type == e.type) {
            snapshot.push_back(l);
        }
    }
    for (auto& l : snapshot) {
        // Once a handler destroys the object, the remaining ones do not run.
        if (l->removed || destroyed_) {
            continue;
        }
        std::shared_ptr<const DisplayObject> owner;
        if (l->hasOwner) {
            owner = l->owner.lock();
            if (!owner || owner->destroyed()) {
                l->removed = true;
                continue;
            }
        }
        e.currentTarget = this;
        auto fn = l->fn; // the handler may detach itself while it runs
        fn(e);
    }
    std::erase_if(listeners_, [](auto& l) { return l->removed; });
}

void DisplayObject::startDrag(std::optional<Rect> bounds) {
    if (Stage* s = stage()) {
        s->beginDrag(*this, bounds);
    }
}

void DisplayObject::stopDrag() {
    if (Stage* s = stage()) {
        s->endDrag(*this);
    }
}

void DisplayObject::dumpSelf(std::ostream& out) const {
    out << kind();
}

void DisplayObject::dump(std::ostream& out, int indent) const {
    out << std::string(static_cast<size_t>(indent) * 2, ' ');
    out << (name_.empty() ? "(unnamed)" : name_) << " : ";
    dumpSelf(out);
    out << " at (" << x_ << ", " << y_ << ")";
    if (scaleX_ != 1 || scaleY_ != 1) {
        out << " scale " << scaleX_ << "x" << scaleY_;
    }
    if (!visible_) {
        out << " hidden";
    }
    if (alpha_ != 1) {
        out << " alpha " << alpha_;
    }
    if (!mouseEnabled_ || !mouseChildren_) {
        out << " input-off";
    }
    out << "\n";
    for (auto& c : children_) {
        c->dump(out, indent + 1);
    }
}

std::string DisplayObject::dumpString() const {
    std::ostringstream s;
    dump(s);
    return s.str();
}

} // namespace engine
