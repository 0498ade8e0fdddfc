/*
 * Drives a stage from tests the way a player would, by object path or by point. Path gestures
 * first resolve the object and check that a press at its centre would reach it, then send plain
 * pointer calls; a refusal comes back as a message that says why. Time moves only through the
 * advance calls, which pump outside completions between frames, so replies and ticks interleave as
 * in a running game.
 */
#include "harness.h"

#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

namespace engine::testkit {

Harness::Harness(double width, double height)
    : stage_(std::make_shared<Stage>(fakes_.ports(), width, height)) {}

Harness::Harness(Ports ports, double width, double height) {
    // Starts from the fakes and replaces only the ports given, so a null port here means the fake,
    // not a missing service.
    Ports all = fakes_.ports();
    if (ports.audio)
        all.audio = ports.audio;
    if (ports.http)
        all.http = ports.http;
    if (ports.browser)
        all.browser = ports.browser;
    if (ports.app)
        all.app = ports.app;
    if (ports.rating)
        all.rating = ports.rating;
    if (ports.video)
        all.video = ports.video;
    stage_ = std::make_shared<Stage>(all, width, height);
}

Harness::Harness(Network network, double width, double height) {
    Ports all = fakes_.ports();
    // Leaves the stage without these three ports, while audio, app and rating keep their fakes.
    if (network == Network::Missing) {
        all.http = nullptr;
        all.browser = nullptr;
        all.video = nullptr;
    }
    stage_ = std::make_shared<Stage>(all, width, height);
}

DisplayObject* Harness::root() const {
    if (DisplayObject* r = root_.get()) {
        return r;
    }
    return stage_->childAt(0);
}

namespace {
// The stage child, other than the root, that the path's first segment names.
DisplayObject* overlayOf(const Stage& stage, const DisplayObject* root, std::string_view path,
                         std::string_view& rest) {
    size_t dot = path.find('.');
    // Without a dot the position is npos and the whole path is the first segment. "popup.ok" gives
    // "popup" with "ok" as the rest.
    std::string_view first = path.substr(0, dot);
    for (auto& c : stage.children()) {
        if (c.get() != root && !c->destroyed() && !c->name().empty() && c->name() == first) {
            rest = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
            return c.get();
        }
    }
    return nullptr;
}
} // namespace

DisplayObject* Harness::find(const std::string& path) {
    DisplayObject* r = root();
    if (!r) {
        lastError_ = "nothing on the stage";
        return nullptr;
    }
    std::string_view rest;
    // Overlays are tried first, so one named like an object under the root hides it from this
    // lookup.
    if (DisplayObject* overlay = overlayOf(*stage_, r, path, rest)) {
        if (rest.empty()) {
            return overlay;
        }
        auto all = findAll(*overlay, rest);
        if (all.size() == 1) {
            return all[0];
        }
        if (all.empty()) {
            lastError_ = "no object at " + path;
        } else {
            lastError_ = path + " matches " + std::to_string(all.size()) + " objects:";
            // Names at most six of the matches, to keep the message short.
            for (size_t k = 0; k < all.size() && k < 6; ++k) {
                lastError_ += " " + pathOf(*all[k], r);
            }
        }
        return nullptr;
    }
    return findOne(*r, path, &lastError_);
}

// Several matches count as existing here, whereas find() fails on them.
bool Harness::exists(const std::string& path) {
    DisplayObject* r = root();
    if (!r) {
        return false;
    }
    std::string_view rest;
    if (DisplayObject* overlay = overlayOf(*stage_, r, path, rest)) {
        return rest.empty() || !findAll(*overlay, rest).empty();
    }
    return !findAll(*r, path).empty();
}

void Harness::advance(int64_t ms) {
    advanceUs(ms * 1000);
}

void Harness::advanceUs(int64_t us) {
    int64_t end = stage_->scheduler().nowUs() + us;
    // Step a frame at a time so that outside completions arrive between frames.
    constexpr int64_t frameUs = 1000000 / Scheduler::kTicksPerSecond;
    while (stage_->scheduler().nowUs() < end) {
        stage_->pump();
        // The last step is cut short to land exactly on the end. With nothing to advance, the loop
        // is skipped and only the pump below runs.
        stage_->scheduler().advanceTo(std::min(end, stage_->scheduler().nowUs() + frameUs));
    }
    stage_->pump();
}

void Harness::advanceFrame() {
    Scheduler& s = stage_->scheduler();
    // Worked out from the tick count, multiplying before dividing, so rounding does not add up. At
    // 30 ticks a second the third would be due at 100000 us, where three steps of 33333 reach only
    // 99999.
    int64_t next = static_cast<int64_t>(s.ticks() + 1) * 1000000 / Scheduler::kTicksPerSecond;
    stage_->pump();
    s.advanceTo(next);
    stage_->pump();
}

// The limit is in real time, but each round moves the stage 33 ms for a sleep of 2, so stage time
// can run well ahead. The sleep gives work on other threads a chance to finish.
bool Harness::waitFor(const std::function<bool()>& done, int realMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        advance(33);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool Harness::runRealTime(const std::function<bool()>& done, int realMs) {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    const int64_t startUs = stage_->scheduler().nowUs();
    const auto frame = microseconds(1000000 / Scheduler::kTicksPerSecond);
    while (!done()) {
        if (steady_clock::now() - start >= milliseconds(realMs)) {
            return false;
        }
        std::this_thread::sleep_for(frame);
        // Measured from the start, not from the last round, so an overlong sleep is caught up:
        // after 40 ms asleep instead of 33, the stage advances 40.
        int64_t dueUs = startUs + duration_cast<microseconds>(steady_clock::now() - start).count();
        advanceUs(dueUs - stage_->scheduler().nowUs());
    }
    return true;
}

Result Harness::centerOf(const std::string& path, Point& out) {
    DisplayObject* o = find(path);
    if (!o) {
        return {false, lastError_};
    }
    // A container with nothing drawn has no bounds; the output point is then left untouched.
    auto b = o->bounds(nullptr);
    if (!b) {
        return {false, path + " draws nothing, so it has no centre"};
    }
    out = b->center();
    return {};
}

// Makes the same checks as a tap without pressing; an empty string means the press would go
// through.
std::string Harness::blockedReason(const std::string& path) {
    Point p;
    Result r = checkTarget(path, p);
    return r.ok ? "" : r.message;
}

// What takes a press on `o` itself: a leaf's nearest container, or the outermost
// ancestor that takes input as one piece.
static DisplayObject* pieceHolding(DisplayObject* o) {
    DisplayObject* holder = o;
    while (holder && !holder->interactive()) {
        holder = holder->parent();
    }
    // Climbs to the top without stopping early, so the outermost closed ancestor wins, just as the
    // stage's search from above stops at the first one it meets.
    for (DisplayObject* a = holder ? holder->parent() : nullptr; a; a = a->parent()) {
        if (!a->mouseChildren()) {
            holder = a;
        }
    }
    return holder;
}

std::string Harness::offStage(Point p) const {
    // The right and bottom edges are outside: on a stage 800 wide, x = 799.5 is on it and 800 is
    // off.
    bool on = std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.y >= 0 &&
              p.x < stage_->stageWidth() && p.y < stage_->stageHeight();
    if (on) {
        return "";
    }
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ") is off the stage of " << stage_->stageWidth() << " x "
      << stage_->stageHeight();
    return s.str();
}

std::string Harness::refusedPoint(Point p) const {
    if (stage_->pointerIsDown()) {
        return "a finger is already down";
    }
    return offStage(p);
}

// Checks from the general to the particular, so the message names the first cause: finger down,
// not found, hidden, nothing drawn, off the stage, then covered or taking no input.
Result Harness::checkTarget(const std::string& path, Point& at) {
    if (stage_->pointerIsDown()) {
        return {false, "a finger is already down"};
    }
    DisplayObject* o = find(path);
    if (!o) {
        return {false, lastError_};
    }
    // The ancestors are checked too, since a hidden one hides everything in it; the message then
    // names that ancestor.
    for (DisplayObject* a = o; a; a = a->parent()) {
        if (!a->visible()) {
            return {false, path + " is hidden" +
                               (a == o ? std::string() : " (" + pathOf(*a, root()) + " is)")};
        }
    }
    Result c = centerOf(path, at);
    if (!c) {
        return c;
    }
    if (std::string off = offStage(at); !off.empty()) {
        return {false, path + " lies off the stage: its centre " + off};
    }
    DisplayObject* t = stage_->targetAt(at);
    // A hit on something inside the object counts, and so does one on the piece that holds it: for
    // a label in a button the stage answers with the button, which is right for the label too.
    if (t && (t->isInside(o) || t == pieceHolding(o))) {
        return {};
    }
    std::string where = "(" + std::to_string(static_cast<int>(at.x)) + ", " +
                        std::to_string(static_cast<int>(at.y)) + ")";
    if (!t) {
        return {false, path + " takes no input at " + where};
    }
    return {false, path + " is covered at " + where + " by " + pathOf(*t, root())};
}

Result Harness::tap(const std::string& path) {
    Point p;
    Result r = checkTarget(path, p);
    if (r) {
        tapAt(p);
    }
    return r;
}

Result Harness::press(const std::string& path) {
    Point p;
    Result r = checkTarget(path, p);
    if (r) {
        pressAt(p);
    }
    return r;
}

Result Harness::release() {
    if (!stage_->pointerIsDown()) {
        return {false, "no finger is down"};
    }
    // Lets go wherever the pointer last was, so the finger lifts without moving.
    releaseAt(stage_->pointer());
    return {};
}

Result Harness::drag(const std::string& fromPath, const std::string& toPath) {
    Point from;
    Result r = checkTarget(fromPath, from);
    if (!r) {
        return r;
    }
    Point to;
    // The destination is checked before the press, so a refused drag leaves no finger down. It
    // need only have a centre on the stage, not take input.
    Result t = centerOf(toPath, to);
    if (!t) {
        return t;
    }
    if (std::string off = offStage(to); !off.empty()) {
        return {false, toPath + " lies off the stage: its centre " + off};
    }
    return dragBetween(from, to);
}

Result Harness::dragTo(const std::string& fromPath, Point to) {
    Point from;
    Result r = checkTarget(fromPath, from);
    if (!r) {
        return r;
    }
    if (std::string off = offStage(to); !off.empty()) {
        return {false, off};
    }
    return dragBetween(from, to);
}

Result Harness::dragBetween(Point from, Point to) {
    pressAt(from);
    advanceFrame();
    constexpr int steps = 5;
    for (int i = 1; i <= steps; ++i) {
        // Moves in five equal steps with a frame after each, so code that runs per frame sees the
        // object on its way: from x = 0 to 100 it stops at 20, 40, 60, 80 and 100.
        moveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        advanceFrame();
    }
    releaseAt(to);
    return {};
}

Result Harness::swipe(double x1, double y1, double x2, double y2) {
    std::string why = refusedPoint({x1, y1});
    if (why.empty()) {
        why = offStage({x2, y2});
    }
    if (!why.empty()) {
        return {false, why};
    }
    pressAt({x1, y1});
    // One halfway move and no frames, so the whole swipe happens at a single moment of stage time.
    moveTo({(x1 + x2) / 2, (y1 + y2) / 2});
    moveTo({x2, y2});
    releaseAt({x2, y2});
    return {};
}

Result Harness::tapPoint(Point p) {
    // Only the finger and the stage edges are checked; a tap where nothing takes input still
    // succeeds.
    if (std::string why = refusedPoint(p); !why.empty()) {
        return {false, why};
    }
    tapAt(p);
    return {};
}

Result Harness::pressPoint(Point p) {
    if (std::string why = refusedPoint(p); !why.empty()) {
        return {false, why};
    }
    pressAt(p);
    return {};
}

Result Harness::movePoint(Point p) {
    // No finger has to be down: a move without one just updates the pointer and any drag.
    if (std::string why = offStage(p); !why.empty()) {
        return {false, why};
    }
    moveTo(p);
    return {};
}

void Harness::tapAt(Point p) {
    // No stage time passes between press and release, so only the press handlers can change what
    // lies under the point.
    pressAt(p);
    releaseAt(p);
}

void Harness::pressAt(Point p) {
    stage_->pointerDown(p);
}
void Harness::moveTo(Point p) {
    stage_->pointerMove(p);
}
void Harness::releaseAt(Point p) {
    stage_->pointerUp(p);
}
bool Harness::key(Key k) {
    return stage_->keyDown(k);
}

} // namespace engine::testkit
