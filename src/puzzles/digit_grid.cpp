#include "digit_grid.h"

#include "puzzle_rows.h"
#include "services/scene_services.h"
#include "state/game_state.h"

#include <string>

namespace puzzles {

using engine::DisplayObject;
using engine::EventType;
using services::SceneServices;
using state::GameState;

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
    indNum = 0;
    correctNum = 0;
    wrgclk = 0;
    if (DisplayObject* inPlace = child("paper1")) {
        inPlace->setVisible(st->digitPaperInPlace);
    }
    if (st->paperUnfolded && !st->digitPaperInPlace) {
        if (DisplayObject* paper = child("paper")) {
            tween(*paper, {kPaperX, kPaperY, {}, {}, {}}, kSlideMs);
        }
        hidePaperSlot();
        st->digitPaperInPlace = true;
    } else if (st->digitPaperInPlace) {
        hidePaperSlot();
    }
    fun();
}

void DigitGrid::fun() {
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    if (!st->digitPaperInPlace) {
        return;
    }
    for (int n = 1; n <= kTiles; ++n) {
        if (DisplayObject* tile = child(tileName(n))) {
            tile->onTap(
                "mcclickfun", [this, n] { mcclickfun(n); }, this);
        }
    }
}

void DigitGrid::mcclickfun(int tile) {
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    SceneServices* s = SceneServices::of(this);
    if (s) {
        s->playEffect("change");
    }
    if (auto* t = childAs<engine::Clip>(tileName(tile))) {
        t->gotoAndStop(kLit);
    }
    ++indNum;
    bool next = indNum <= static_cast<int>(kPath.size()) && kPath[indNum - 1] == tile;
    if (next && correctNum + 1 == indNum) {
        wrgclk = 0;
        ++correctNum;
    } else {
        if (wrgclk == 0) {
            for (int n = 1; n <= kTiles; ++n) {
                auto* t = childAs<engine::Clip>(tileName(n));
                if (t && t->currentFrame() == kLit) {
                    t->gotoAndStop(kUnlit);
                }
            }
        }
        indNum = 0;
        wrgclk = 1;
        correctNum = 0;
        fun();
    }
    if (correctNum >= static_cast<int>(kPath.size()) && st->paperUnfolded) {
        for (int n = 1; n <= kTiles; ++n) {
            if (DisplayObject* t = child(tileName(n))) {
                t->removeListener(EventType::Tap, "mcclickfun", this);
            }
        }
        hidePaperSlot();
        st->digitGridSolved = true;
        // The panel opens on its own clock; a player who leaves first finds it open, and
        // the paper it used up must not stay behind in the bar.
        if (s) {
            s->removeFromBar("Abpaper1");
        }
        after(kOpenWaitMs, [this] { open(); });
    }
}

std::shared_ptr<engine::Clip> makeDigitGrid(const room::HingedFixture& row) {
    return std::make_shared<DigitGrid>(row);
}

} // namespace puzzles
