/*
 * Opens a hinged panel when its tiles are tapped in the order of kPath. idle() clears the attempt,
 * brings the unfolded paper into place and arms the tiles only once digitPaperInPlace is set. Each
 * tap then moves the counters on or resets them, and the last right tap starts the opening.
 */
#include "digit_grid.h"

#include "puzzle_rows.h"
#include "services/scene_services.h"
#include "state/game_state.h"

#include <string>

namespace puzzles {

using engine::DisplayObject;
using engine::EventType;
using services::SceneServices;

namespace {
std::string tileName(int n) {
    return "d" + std::to_string(n);
}
} // namespace

DigitGrid::DigitGrid(const room::HingedFixture& row) : HingedFixtureClip(row) {}

void DigitGrid::hidePaperSlot() {
    if (SceneServices* s = SceneServices::of(this)) {
        if (DisplayObject* paper = s->slot("Abpaper1")) {
            paper->setVisible(false);
        }
    }
}

void DigitGrid::idle() {
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    tapsInAttempt_ = 0;
    rightTaps_ = 0;
    lastTapWrong_ = false;
    // Read before the flag changes below: on the run in which the paper slides in, `paper1` stays
    // hidden and only the moving `paper` shows.
    if (DisplayObject* inPlace = child("paper1")) {
        inPlace->setVisible(st->digitPaperInPlace);
    }
    if (st->paperUnfolded && !st->digitPaperInPlace) {
        if (DisplayObject* paper = child("paper")) {
            tween(*paper, {kPaperX, kPaperY, {}, {}, {}}, kSlideMs);
        }
        hidePaperSlot();
        // Set as the slide begins, not when it ends, so the tiles are armed in this same call.
        st->digitPaperInPlace = true;
    } else if (st->digitPaperInPlace) {
        hidePaperSlot();
    }
    if (st->digitPaperInPlace) {
        armTiles();
    }
}

void DigitGrid::armTiles() {
    for (int n = 1; n <= kTiles; ++n) {
        mechanism_.arm<DisplayObject>(tileName(n), EventType::Tap,
                                      [this, n](DisplayObject&) { onTileTapped(n); });
    }
}

void DigitGrid::putOutLitTiles() {
    for (int n = 1; n <= kTiles; ++n) {
        auto* t = childAs<engine::Clip>(tileName(n));
        if (t && t->currentFrame() == kLit) {
            t->gotoAndStop(kUnlit);
        }
    }
}

// Only the order of the taps counts: a wrong tap starts the path again, and puts out what
// is lit unless the tap before it was wrong too.
void DigitGrid::onTileTapped(int tile) {
    SceneServices* s = SceneServices::of(this);
    if (!s) {
        return;
    }
    s->playEffect("change");
    if (auto* t = childAs<engine::Clip>(tileName(tile))) {
        t->gotoAndStop(kLit);
    }
    ++tapsInAttempt_;
    // The size test comes first because it guards the index: a tap after 19 right ones would read
    // past kPath.
    bool next = tapsInAttempt_ <= static_cast<int>(kPath.size()) &&
                kPath[tapsInAttempt_ - 1] == tile && rightTaps_ + 1 == tapsInAttempt_;
    if (next) {
        lastTapWrong_ = false;
        ++rightTaps_;
    } else {
        // After 1 and 2, tapping 9 puts out every lit tile, 9 included; a second wrong tap stays
        // lit. A wrong tap never counts as a new start: after 1, 2, 1 the player must tap 1 again.
        if (!lastTapWrong_) {
            putOutLitTiles();
        }
        tapsInAttempt_ = 0;
        rightTaps_ = 0;
        lastTapWrong_ = true;
    }
    if (isSolved() && mechanism_.solve(kSolved, [this](SceneServices&) { open(); })) {
        // The paper is used up: it must not stay behind in the bar for a player who leaves.
        hidePaperSlot();
        s->removeFromBar("Abpaper1");
    }
}

bool DigitGrid::isSolved() {
    state::GameState* st = services::gameStateOf(this);
    return st && st->paperUnfolded && rightTaps_ >= static_cast<int>(kPath.size());
}

std::shared_ptr<engine::Clip> makeDigitGrid(const room::HingedFixture& row) {
    return std::make_shared<DigitGrid>(row);
}

} // namespace puzzles
