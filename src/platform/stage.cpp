/*
 * Turns raw input and clock ticks into events on the display tree. Input calls store the pointer,
 * look up a target through the tree's matrices, then send events up its ancestors and, separately,
 * to listeners on the stage itself. The scheduler calls back into the stage, which advances the
 * listed clips in tree order and then announces the frame. Focus, drag, press target and the clip
 * list are kept as handles and looked up again at each use, because handlers may destroy or move
 * objects in between.
 */
#include "stage.h"

#include "leaves.h"

#include <algorithm>

namespace engine {

bool isWebAddress(const std::string& url) {
    auto lower = url;
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) {
        return c <= 0x20 || c == 0x7F || c == '"' || c == '\\';
    });
    return scheme && clean && lower.size() > lower.find("//") + 2;
}

Stage::Stage(Ports ports, double width, double height)
    : ports_(ports), scheduler_([this] { tick(); }), width_(width), height_(height) {
    setName("stage");
}

Stage::~Stage() {
    // The tree goes first, while the clock it may still call on in destructors exists.
    for (auto& c : children_) {
        // A child that something else still holds would otherwise keep pointing at a stage that is
        // gone.
        c->parent_ = nullptr;
    }
    // The list belongs to the base class, so left alone it would be emptied only after the
    // scheduler and the other members here were destroyed.
    children_.clear();
}

void Stage::resize(double w, double h) {
    DeferredFree scope;
    width_ = w;
    height_ = h;
    changed();
    // Sent after the new size is stored, so listeners read it from the stage.
    stageEvent(EventType::Resize, pointer_);
}

void Stage::pump() {
    DeferredFree scope;
    // The stage may be built without an HTTP port.
    if (ports_.http) {
        ports_.http->poll();
    }
}

void Stage::listPlaying(Clip& clip, bool placed) {
    // One-frame clips never advance, so they are left out.
    if (!clip.isPlaying() || clip.totalFrames() <= 1) {
        return;
    }
    // The mark on the clip stands for membership, so no search is needed to avoid a second entry.
    // A clip that stops and starts again before the next prune still has its mark and keeps its
    // old entry.
    if (clip.listedIn_ != this) {
        clip.listedIn_ = this;
        playing_.emplace_back(&clip);
        playingOutOfOrder_ = true;
    } else if (placed) {
        playingOutOfOrder_ = true; // it came back in another place of the tree
    }
}

namespace {
// The child indices from the stage down to `o`: tree order is their lexical order.
std::vector<size_t> treePath(const DisplayObject& o) {
    std::vector<size_t> path;
    // The walk ends at the object without a parent, which adds no index. The third child of the
    // first child collects 2, 0, and the reversal makes it {0, 2}. Its parent's path {0} is a
    // prefix of that and so sorts first.
    for (const DisplayObject* c = &o; c->parent(); c = c->parent()) {
        path.push_back(c->parent()->childIndex(c));
    }
    std::reverse(path.begin(), path.end());
    return path;
}
} // namespace

// Entries of stopped or removed clips stay until a prune, so the list is pruned before it is
// counted.
size_t Stage::playingCount() {
    prunePlaying();
    return playing_.size();
}

void Stage::prunePlaying() {
    std::erase_if(playing_, [this](const Handle<Clip>& h) {
        Clip* clip = h.get();
        bool keep = clip && clip->stage() == this && clip->isPlaying() && clip->totalFrames() > 1;
        // A clip since listed by another stage carries that stage's mark, which must stay, or it
        // would be listed there twice.
        if (!keep && clip && clip->listedIn_ == this) {
            clip->listedIn_ = nullptr;
        }
        return !keep;
    });
}

void Stage::tick() {
    // Pruning comes first because the sort below dereferences each handle without a null check.
    prunePlaying();
    if (playingOutOfOrder_) {
        // Parents advance before their children and siblings in child order; the order is
        // only worked out again when clips were added or moved.
        std::vector<std::pair<std::vector<size_t>, Handle<Clip>>> keyed;
        keyed.reserve(playing_.size());
        for (auto& h : playing_) {
            keyed.emplace_back(treePath(*h.get()), h);
        }
        std::sort(keyed.begin(), keyed.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size(); ++i) {
            playing_[i] = keyed[i].second;
        }
        // Cleared before any clip advances, so that a clip added or moved during this tick sets it
        // again for the next one.
        playingOutOfOrder_ = false;
    }
    // Clips that start playing during this tick join the list behind these and wait for the
    // next tick.
    size_t count = playing_.size();
    // Goes by index because listing a new clip may reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        // Checked again here, since a clip advanced earlier in this loop may have destroyed this
        // one or taken it off the stage.
        if (Clip* clip = playing_[i].get(); clip && clip->stage() == this) {
            clip->advanceTick();
        }
    }
    stageEvent(EventType::EnterFrame, pointer_);
}

namespace {
// The clip rectangle is in the parent's coordinates, so the point is converted with the parent's
// matrix; the mask rectangle is tested later in the object's own.
bool outsideClip(const DisplayObject& o, Point p, const Matrix& parentGlobal) {
    return o.clipRect() && !o.clipRect()->contains(parentGlobal.inverted().apply(p));
}

// Tells whether anything visible in the subtree covers the point, ignoring who takes input. It
// serves objects that act as one piece.
bool subtreeHit(const DisplayObject& o, Point p, const Matrix& parentGlobal) {
    if (!o.visible() || o.destroyed() || outsideClip(o, p, parentGlobal)) {
        return false;
    }
    Matrix global = parentGlobal * o.localMatrix();
    Point local = global.inverted().apply(p);
    if (!mayReach(o, local) || (o.maskRect() && !o.maskRect()->contains(local))) {
        return false;
    }
    if (o.contentContains(local)) {
        return true;
    }
    const auto& kids = o.children();
    // Runs from the last child to the first. The test comes before the decrement, so the unsigned
    // index never wraps and an empty list is skipped.
    for (size_t i = kids.size(); i-- > 0;) {
        if (subtreeHit(*kids[i], p, global)) {
            return true;
        }
    }
    return false;
}

// The object that takes a press at p within o, or nullptr. `holder` is the nearest
// interactive ancestor that takes input, which becomes the target of a hit leaf.
DisplayObject* findTarget(DisplayObject& o, Point p, const Matrix& parentGlobal,
                          DisplayObject* holder) {
    if (!o.visible() || o.destroyed() || outsideClip(o, p, parentGlobal)) {
        return nullptr;
    }
    Matrix global = parentGlobal * o.localMatrix();
    Point local = global.inverted().apply(p);
    if (!mayReach(o, local) || (o.maskRect() && !o.maskRect()->contains(local))) {
        return nullptr;
    }
    // A leaf never takes input itself: a hit on its content goes to the holder, and a null holder
    // means the press falls through to whatever lies behind.
    if (!o.interactive()) {
        return o.contentContains(local) ? holder : nullptr;
    }
    DisplayObject* self = o.mouseEnabled() ? &o : nullptr;
    // With its children closed to input the object answers for its whole subtree, or for nothing
    // when it takes no input either. The parent's matrix is passed because subtreeHit applies this
    // object's own.
    if (!o.mouseChildren()) {
        return (self && subtreeHit(o, p, parentGlobal)) ? self : nullptr;
    }
    const auto& kids = o.children();
    for (size_t i = kids.size(); i-- > 0;) {
        // Children get self, not the holder from above, so a leaf in an object with input off is
        // not credited to a more distant ancestor.
        if (DisplayObject* t = findTarget(*kids[i], p, global, self)) {
            return t;
        }
    }
    // The object's own content is tried only after its children have declined the point.
    if (self && o.contentContains(local)) {
        return self;
    }
    return nullptr;
}
} // namespace

// The stage is never returned. A leaf placed directly on it has no holder, so it takes no input.
DisplayObject* Stage::targetAt(Point p) const {
    const auto& kids = children();
    for (size_t i = kids.size(); i-- > 0;) {
        if (DisplayObject* t = findTarget(*kids[i], p, Matrix{}, nullptr)) {
            return t;
        }
    }
    return nullptr;
}

// Fixes the route before the first handler runs, so handlers may move objects without changing who
// hears the event, and the shared pointers keep them alive meanwhile. The stage is left out; its
// listeners get their own events from stageEvent.
void Stage::bubble(EventType type, DisplayObject* target, Point p) {
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o = target; o && o != this; o = o->parent()) {
        chain.push_back(o->shared_from_this());
    }
    Event e{type};
    e.target = target;
    e.stagePoint = p;
    for (auto& o : chain) {
        // An object destroyed by a handler further down the route is passed over.
        if (!o->destroyed()) {
            o->dispatch(e);
        }
    }
}

void Stage::stageEvent(EventType type, Point p) {
    Event e{type};
    e.target = this;
    e.stagePoint = p;
    dispatch(e);
}

void Stage::pointerDown(Point p) {
    DeferredFree scope;
    pointerDown_ = true;
    pointer_ = p;
    DisplayObject* target = targetAt(p);
    // Kept for pointerUp, which needs it to tell a tap from a release that began elsewhere.
    pressTarget_.reset(target);
    // Focus moves before the press is sent, so FocusOut and FocusIn come ahead of Press. A press
    // on anything else leaves the focus where it was.
    if (auto* field = dynamic_cast<TextField*>(target); field && field->isInput()) {
        if (field->selectable()) {
            setFocus(field);
        }
    }
    if (target) {
        bubble(EventType::Press, target, p);
    }
    stageEvent(EventType::TouchBegin, p);
}

// Sends no event of its own; it only records the position and moves the dragged object.
void Stage::pointerMove(Point p) {
    pointer_ = p;
    updateDrag();
}

void Stage::pointerUp(Point p) {
    DeferredFree scope;
    pointer_ = p;
    updateDrag();
    // Cleared before the events, so their handlers already find the pointer up. The drag is not
    // ended here: it lasts until endDrag.
    pointerDown_ = false;
    DisplayObject* target = targetAt(p);
    DisplayObject* pressed = pressTarget_.get();
    pressTarget_.reset(nullptr);
    if (target) {
        Handle<DisplayObject> t(target);
        bubble(EventType::Release, target, p);
        // A tap needs press and release on the same object: pressed on A and let go over B, B gets
        // Release but no Tap. The handle is read again because the Release handler may have
        // destroyed the target.
        if (t.get() && t.get() == pressed) {
            bubble(EventType::Tap, t.get(), p);
        }
    }
    stageEvent(EventType::StageRelease, p);
    stageEvent(EventType::TouchEnd, p);
}

bool Stage::keyDown(Key key) {
    DeferredFree scope;
    // The focus moves before the key event goes out, so listeners already see the new field.
    if (key == Key::Tab) {
        moveFocusByTab();
    }
    Event e{EventType::KeyDown};
    e.target = this;
    e.key = key;
    e.stagePoint = pointer_;
    dispatch(e);
    // The app's own back action runs only when no listener consumed the key.
    if (!e.consumed && key == Key::Back && ports_.app) {
        ports_.app->defaultBack();
    }
    return e.consumed;
}

void Stage::focusLost() {
    DeferredFree scope;
    stageEvent(EventType::Deactivate, pointer_);
}
void Stage::focusGained() {
    DeferredFree scope;
    stageEvent(EventType::Activate, pointer_);
}

bool Stage::caretShown(const TextField& field) const {
    // The phase follows the stage clock, not the moment of focusing: shown from 0 to 499 ms,
    // hidden from 500 to 999, shown again at 1000.
    return field.isInput() && focus() == &field && (nowMs() / kCaretBlinkMs) % 2 == 0;
}

bool Stage::needsRedraw() const {
    TextField* f = focus();
    bool caret = f && caretShown(*f);
    // The recorded revision starts out empty and so differs from any number: a stage never marked
    // drawn needs drawing.
    return drawnRevision_ != drawRevision() || caret != drawnCaret_;
}

void Stage::markDrawn() {
    drawnRevision_ = drawRevision();
    TextField* f = focus();
    drawnCaret_ = f && caretShown(*f);
}

TextField* Stage::focus() const {
    TextField* f = focus_.get();
    // A focused field taken off the stage counts as no focus, but its handle stays, so it has the
    // focus again if it returns before another field takes it.
    return (f && f->stage() == this) ? f : nullptr;
}

void Stage::setFocus(TextField* field) {
    DeferredFree scope;
    TextField* old = focus();
    if (old == field) {
        return;
    }
    // Stored before either event, so handlers of FocusOut as well as FocusIn see the new focus. A
    // null field just clears it.
    focus_.reset(field);
    changed(); // the caret moves
    if (old) {
        bubble(EventType::FocusOut, old, pointer_);
    }
    if (field) {
        bubble(EventType::FocusIn, field, pointer_);
    }
}

// Text that arrives in one piece (a paste, a phone keyboard that commits a word) goes in a
// character at a time, as if typed one by one: a field that moves the focus on each change
// passes the rest on to the next.
void Stage::typeText(const std::string& utf8) {
    DeferredFree scope;
    for (char32_t c : utf8ToUtf32(utf8)) {
        // Read anew for each character: with fields that pass the focus on after one digit, "12"
        // puts 1 in the first and 2 in the second. If no field can take the text, the rest is
        // dropped.
        TextField* f = focus();
        if (!f || !f->isInput() || !f->selectable()) {
            return;
        }
        // Change is sent only when the field reports that it took the character.
        if (f->typeText(std::u32string(1, c))) {
            bubble(EventType::Change, f, pointer_);
        }
    }
}

void Stage::deleteBack() {
    DeferredFree scope;
    TextField* f = focus();
    if (!f || !f->isInput() || !f->selectable()) {
        return;
    }
    if (f->deleteBack()) {
        bubble(EventType::Change, f, pointer_);
    }
}

namespace {
void collectTabFields(DisplayObject& o, std::vector<TextField*>& out) {
    // A hidden object takes its whole subtree out of the tab order.
    if (!o.visible()) {
        return;
    }
    if (auto* f = dynamic_cast<TextField*>(&o);
        f && f->isInput() && f->selectable() && f->tabEnabled()) {
        out.push_back(f);
    }
    for (auto& c : o.children()) {
        collectTabFields(*c, out);
    }
}
} // namespace

void Stage::moveFocusByTab() {
    std::vector<TextField*> fields;
    collectTabFields(*this, fields);
    if (fields.empty()) {
        return;
    }
    // Stable, so fields with equal indices stay in tree order: A, B, C with indices 2, 1, 1 become
    // B, C, A.
    std::stable_sort(fields.begin(), fields.end(),
                     [](auto* a, auto* b) { return a->tabIndex() < b->tabIndex(); });
    auto it = std::find(fields.begin(), fields.end(), focus());
    // With no focus, or a focused field outside the list, Tab goes to the first field, and from
    // the last it wraps round. The end test must come first, as end cannot be stepped past.
    setFocus(it == fields.end() || it + 1 == fields.end() ? fields.front() : *(it + 1));
}

void Stage::beginDrag(DisplayObject& obj, std::optional<Rect> bounds) {
    dragged_.reset(&obj);
    dragBounds_ = bounds;
    Point inParent = obj.parent() ? obj.parent()->globalToLocal(pointer_) : pointer_;
    // Keeps the grip point fixed, in the parent's coordinates. Grabbed at (110, 60), an object at
    // (100, 50) has offset (10, 10); with the pointer at (130, 80) it moves to (120, 70).
    dragOffset_ = {inParent.x - obj.x(), inParent.y - obj.y()};
}

void Stage::endDrag(DisplayObject& obj) {
    // Only the object being dragged can end the drag; a late call for one already replaced does
    // nothing.
    if (dragged_.get() == &obj) {
        dragged_.reset(nullptr);
    }
}

void Stage::updateDrag() {
    DisplayObject* obj = dragged_.get();
    if (!obj) {
        return;
    }
    Point inParent = obj->parent() ? obj->parent()->globalToLocal(pointer_) : pointer_;
    double nx = inParent.x - dragOffset_.x;
    double ny = inParent.y - dragOffset_.y;
    // The bounds limit the object's position, not its edges, so its body may reach beyond them.
    // std::clamp requires left not above right and top not above bottom.
    if (dragBounds_) {
        nx = std::clamp(nx, dragBounds_->left(), dragBounds_->right());
        ny = std::clamp(ny, dragBounds_->top(), dragBounds_->bottom());
    }
    obj->setPosition(nx, ny);
}

} // namespace engine
