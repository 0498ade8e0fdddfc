/*
 * Runs a clip's timeline: which children stand on a frame, which scripts run there, and how the
 * clip moves on to the next. Jumps, ticks and first entries all meet in enter, which places the
 * children, runs the frame's scripts and then enters the new child clips. A script may jump, or
 * destroy the clip, in the middle of this, so the steps check entrySerial_ and the destroyed flag
 * before going on. placed_ ties each timeline child to its span, and takenAway_ keeps the spans
 * whose child code has removed.
 */
#include "clip.h"

#include "library.h"
#include "stage.h"

#include <algorithm>
#include <iostream>
#include <ostream>
#include <set>
#include <stdexcept>

namespace engine {

namespace {
// One shared timeline for clips made by code, so that data_ can be read without a null check from
// construction on.
std::shared_ptr<const ClipClassData> emptyTimeline() {
    static auto data = [] {
        auto d = std::make_shared<ClipClassData>();
        d->name = "Clip";
        return d;
    }();
    return data;
}
} // namespace

Clip::Clip() : data_(emptyTimeline()) {}
Clip::~Clip() = default;

const std::string& Clip::className() const {
    return data_->name;
}

std::string Clip::currentLabel() const {
    return data_->labelAtOrBefore(current_);
}
std::string Clip::currentFrameLabel() const {
    return data_->labelOn(current_);
}

// Places the children of frame 1 but runs no script: entered_ stays false until the clip is
// entered, and that first entry then skips the placing.
void Clip::attachTimeline(std::shared_ptr<const ClipClassData> data, ClipLibrary* library) {
    data_ = std::move(data);
    library_ = library;
    current_ = 1;
    placeChildren(1);
    listIfPlaying();
}

void Clip::addFrameScript(int frame, Script fn) {
    frameScripts_[frame].push_back(std::move(fn));
}

// The label is looked up when a frame runs, not here, so a label the timeline lacks is accepted
// and its script simply never runs.
void Clip::addFrameScript(std::string label, Script fn) {
    labelScripts_[std::move(label)].push_back(std::move(fn));
}

// Frames count from 1, so 0 stands for "no such label" and the callers then leave the clip as it
// is.
int Clip::resolve(std::string_view label) const {
    if (auto f = data_->frameOf(label)) {
        return *f;
    }
    std::cerr << "clip " << className() << ": no label \"" << label << "\"\n";
    return 0;
}

void Clip::play() {
    playing_ = true;
    listIfPlaying();
}

void Clip::listIfPlaying() {
    if (Stage* s = stage(); s && listedIn_ != s) {
        s->listPlaying(*this, false);
    }
}
void Clip::stop() {
    playing_ = false;
}
void Clip::gotoAndStop(int frame) {
    gotoFrame(frame, false);
}
void Clip::gotoAndPlay(int frame) {
    gotoFrame(frame, true);
}
void Clip::gotoAndStop(std::string_view label) {
    if (int f = resolve(label)) {
        gotoFrame(f, false);
    }
}
void Clip::gotoAndPlay(std::string_view label) {
    if (int f = resolve(label)) {
        gotoFrame(f, true);
    }
}
void Clip::nextFrame() {
    // On the last frame this asks for the same frame again: nothing is entered, but the clip still
    // stops.
    gotoFrame(std::min(current_ + 1, totalFrames()), false);
}
void Clip::prevFrame() {
    gotoFrame(std::max(current_ - 1, 1), false);
}

void Clip::gotoFrame(int frame, bool play) {
    if (destroyed()) {
        return;
    }
    // Out of range frames go to the nearest end: in a clip of 10 frames, 0 becomes 1 and 99
    // becomes 10.
    frame = std::clamp(frame, 1, totalFrames());
    playing_ = play;
    if (play) {
        listIfPlaying();
    }
    // entered_ matters here because a new clip already stands on frame 1 without having run its
    // scripts; a jump to 1 must then go through.
    if (entered_ && frame == current_) {
        return; // the frame is already shown: its script does not run again
    }
    enter(frame, true);
}

void Clip::advanceTick() {
    if (destroyed() || !playing_ || totalFrames() <= 1) {
        return;
    }
    Stage* s = stage();
    // A clip that a script moved during this tick waits for the next one, or it would advance
    // twice and its new frame would be skipped over.
    if (!s || enteredTick_ == s->scheduler().ticks()) {
        return; // already entered a frame during this tick
    }
    enter(current_ == totalFrames() ? 1 : current_ + 1, true);
}

void Clip::enter(int frame, bool place) {
    DeferredFree scope;
    auto keep = shared_from_this();
    // Each entry takes a new number. If the script of frame 1 calls gotoAndStop(5), the inner
    // entry raises the number from 1 to 2 and completes frame 5; the outer one then finds 2
    // instead of 1 and stops, so that nothing more of frame 1 runs.
    uint64_t serial = ++entrySerial_;
    current_ = frame;
    if (Stage* s = stage()) {
        enteredTick_ = s->scheduler().ticks();
    }
    if (place) {
        placeChildren(frame);
    }
    if (destroyed() || serial != entrySerial_) {
        return;
    }
    // Set before the scripts run, so that a script jumping to its own frame does not start it
    // again.
    entered_ = true;
    runScripts(frame);
    if (destroyed() || serial != entrySerial_) {
        return;
    }
    enterPendingChildren(frame, serial);
}

void Clip::runScripts(int frame) {
    uint64_t serial = entrySerial_;
    // The scripts are copied first, since one of them may add another while they run. Those added
    // by number come before those added by label.
    std::vector<Script> toRun;
    if (auto it = frameScripts_.find(frame); it != frameScripts_.end()) {
        toRun = it->second;
    }
    for (auto& [label, f] : data_->labels) {
        if (f != frame) {
            continue;
        }
        if (auto it = labelScripts_.find(label); it != labelScripts_.end()) {
            toRun.insert(toRun.end(), it->second.begin(), it->second.end());
        }
    }
    for (auto& fn : toRun) {
        if (destroyed() || serial != entrySerial_) {
            return;
        }
        fn();
    }
}

namespace {
// Whether the walk below also goes down into clips that have already entered a frame.
enum class Through { Containers, ContainersAndEnteredClips };

// Clips below `o` that have not entered a frame yet, in child order, depth first. Such a
// clip brings in its own children when it enters, so the walk stops at it.
void collectUnentered(const DisplayObject& o, Through through, std::vector<Handle<Clip>>& out) {
    for (auto& c : o.children()) {
        Clip* clip = c->asClip();
        if (clip && !clip->entered()) {
            out.emplace_back(clip);
        } else if (!clip || through == Through::ContainersAndEnteredClips) {
            collectUnentered(*c, through, out);
        }
    }
}
} // namespace

void Clip::enterPendingChildren(int /*frame*/, uint64_t serial) {
    // The clips are gathered before any is entered, because their scripts may change the tree.
    // Each is therefore looked at again when its turn comes: it may be gone, moved elsewhere or
    // entered by another script.
    std::vector<Handle<Clip>> pending;
    collectUnentered(*this, Through::Containers, pending);
    for (auto& h : pending) {
        if (destroyed() || serial != entrySerial_) {
            return;
        }
        Clip* clip = h.get();
        if (clip && !clip->entered_ && clip->isInside(this)) {
            clip->enter(clip->current_, false);
        }
    }
}

void Clip::enterJoined(DisplayObject& root) {
    Clip* clip = root.asClip();
    // An unentered root takes care of its own subtree. Otherwise the walk passes through entered
    // clips too, as a subtree that was on stage before may have gained new clips while it was off.
    if (clip && !clip->entered_) {
        clip->enter(clip->current_, false);
        return;
    }
    std::vector<Handle<Clip>> pending;
    collectUnentered(root, Through::ContainersAndEnteredClips, pending);
    for (auto& h : pending) {
        Clip* c = h.get();
        if (c && !c->entered_ && c->isInside(&root) && c->stage()) {
            c->enter(c->current_, false);
        }
    }
}

// Builds the child for current_, not for a frame passed in, so current_ has to be set before
// placeChildren is called. An unknown clip class, or a clip reference without a library, throws.
std::shared_ptr<DisplayObject> Clip::makeChild(const Span& span) {
    std::shared_ptr<DisplayObject> obj;
    if (auto* ref = std::get_if<ClipRef>(&span.content)) {
        if (!library_) {
            throw std::runtime_error("clip " + className() + " has no library for " +
                                     ref->className);
        }
        obj = library_->create(ref->className);
        if (!obj) {
            throw std::runtime_error("clip " + className() + ": unknown clip class " +
                                     ref->className);
        }
    } else if (auto* art = std::get_if<ArtRef>(&span.content)) {
        obj = std::make_shared<Art>(art->artId, art->w, art->h);
    } else if (auto* shape = std::get_if<ShapeSpec>(&span.content)) {
        std::shared_ptr<Shape> s;
        switch (shape->kind) {
        case ShapeKind::Rect:
            s = Shape::rect(shape->box, shape->fill);
            break;
        case ShapeKind::Ellipse:
            s = Shape::ellipse(shape->box, shape->fill);
            break;
        case ShapeKind::Polygon:
            s = Shape::polygon(shape->points, shape->fill);
            break;
        }
        // The calls above pass no alpha for the fill, so it is set here.
        s->setFill(shape->fill, shape->fillAlpha);
        obj = s;
    } else if (auto* text = std::get_if<TextSpec>(&span.content)) {
        auto tf = std::make_shared<TextField>(text->w, text->h, text->style);
        tf->setText(text->text);
        tf->setInput(text->input);
        obj = tf;
    }
    obj->setName(span.instance);
    Transform t = span.transformAt(current_);
    obj->setTimelineTransform(t.x, t.y, t.scaleX, t.scaleY, t.rotation, t.alpha);
    obj->setVisible(span.visible);
    obj->setMouseEnabled(span.mouseEnabled);
    return obj;
}

// Children added by code have no layer and are passed over. With timeline children on layers 1 and
// 3 followed by one added by code, a new child of layer 2 gets index 1, between the two.
size_t Clip::insertionIndexFor(int layer) const {
    size_t index = 0;
    const auto& kids = children();
    for (size_t i = 0; i < kids.size(); ++i) {
        auto it = placed_.find(kids[i].get());
        if (it != placed_.end() && it->second->layer <= layer) {
            index = i + 1;
        }
    }
    return index;
}

void Clip::placeChildren(int frame) {
    // Once a span no longer covers the frame its removal is forgotten, so the child is made anew
    // when the timeline returns to the span.
    std::erase_if(takenAway_, [frame](const Span* span) { return !span->covers(frame); });
    // Spans that ended are destroyed; those that go on keep their state.
    std::vector<DisplayObject*> ended;
    for (auto& [obj, span] : placed_) {
        if (!span->covers(frame)) {
            ended.push_back(const_cast<DisplayObject*>(obj));
        }
    }
    for (auto* obj : ended) {
        // Taken out of placed_ first: otherwise detachFromParent would take this for a removal by
        // code and put the span in takenAway_.
        placed_.erase(obj);
        destroyChild(obj);
    }
    std::set<const Span*> standing;
    for (auto& [obj, span] : placed_) {
        standing.insert(span);
        if (span->animated() && !obj->scriptControlled()) {
            Transform t = span->transformAt(frame);
            const_cast<DisplayObject*>(obj)->setTimelineTransform(t.x, t.y, t.scaleX, t.scaleY,
                                                                  t.rotation, t.alpha);
        }
    }
    // The new children are all made before the first is inserted, so if makeChild throws, none of
    // them has been added.
    std::vector<std::pair<const Span*, std::shared_ptr<DisplayObject>>> fresh;
    bool layersInOrder = true;
    for (const Span& span : data_->spans) {
        if (!span.covers(frame) || standing.count(&span) || takenAway_.count(&span)) {
            continue;
        }
        // Layers 1, 2, 2 keep this true; 1, 3, 2 make it false at the last one.
        layersInOrder = layersInOrder && (fresh.empty() || fresh.back().first->layer <= span.layer);
        fresh.emplace_back(&span, makeChild(span));
    }
    if (!layersInOrder) {
        // Only a timeline made by code lists its layers out of order; it is small.
        for (auto& [span, obj] : fresh) {
            DisplayObject* raw = obj.get();
            insertChild(std::move(obj), insertionIndexFor(span->layer));
            // Recorded before the next round, since insertionIndexFor finds layers through
            // placed_.
            placed_[raw] = span;
        }
        return;
    }
    insertInLayerOrder(fresh);
}

void Clip::insertInLayerOrder(
    const std::vector<std::pair<const Span*, std::shared_ptr<DisplayObject>>>& fresh) {
    // Each goes above the last child of its layer or a lower one, as insertionIndexFor
    // finds, but for all of them in one sweep: the children by layer, the new ones in
    // layer order.
    std::vector<std::pair<int, size_t>> byLayer; // layer, index of a timeline child
    const auto& kids = children();
    for (size_t i = 0; i < kids.size(); ++i) {
        if (auto it = placed_.find(kids[i].get()); it != placed_.end()) {
            byLayer.emplace_back(it->second->layer, i);
        }
    }
    // Sorted by layer because code may have reordered the children. With layers 1, 3, 2 at indexes
    // 0, 1, 2, a new child of layer 2 passes (1, 0) and (2, 2) and goes to index 3.
    std::sort(byLayer.begin(), byLayer.end());
    std::vector<std::pair<size_t, std::shared_ptr<DisplayObject>>> atIndex;
    size_t seen = 0;
    size_t above = 0; // the index after the last child of a layer up to the new one's
    for (auto& [span, obj] : fresh) {
        for (; seen < byLayer.size() && byLayer[seen].first <= span->layer; ++seen) {
            above = std::max(above, byLayer[seen].second + 1);
        }
        placed_[obj.get()] = span;
        atIndex.emplace_back(above, obj);
    }
    // The indexes never decrease, as insertChildren requires, and they count in the list as it was
    // before any insertion.
    insertChildren(std::move(atIndex));
}

// Needs a stage, which has the scheduler: away from one, the function is dropped and the handle
// returned is empty. The same holds for after and tween.
TimerHandle Clip::every(int ms, std::function<void()> fn) {
    Stage* s = stage();
    return s ? s->scheduler().every(ms, std::move(fn), this) : TimerHandle{};
}

TimerHandle Clip::after(int ms, std::function<void()> fn) {
    Stage* s = stage();
    return s ? s->scheduler().after(ms, std::move(fn), this) : TimerHandle{};
}

TweenHandle Clip::tween(DisplayObject& target, TweenProps props, int ms,
                        std::function<void()> done) {
    Stage* s = stage();
    return s ? s->scheduler().tween(target, props, ms, std::move(done), this) : TweenHandle{};
}

void Clip::dumpSelf(std::ostream& out) const {
    out << "Clip " << className() << " frame " << current_ << "/" << totalFrames();
    std::string label = currentLabel();
    if (!label.empty()) {
        out << " \"" << label << "\"";
    }
    out << (playing_ ? " playing" : " stopped");
}

} // namespace engine
