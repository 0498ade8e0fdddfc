#include "digit_grid.h"

#include "room/room_data.h"
#include "scene/scene_clip.h"
#include "state/my_var.h"

#include <string>

namespace puzzles {

using engine::DisplayObject;
using engine::EventType;
using scene::SceneClip;
using state::MyVar;

namespace {
std::string tileName(int n) {
    return "d" + std::to_string(n);
}
} // namespace

DigitGrid::DigitGrid(const room::HingedFixture& row) : HingedFixtureClip(row) {}

void DigitGrid::hidePaperSlot() {
    if (SceneClip* s = SceneClip::of(this)) {
        if (DisplayObject* paper = s->inventory().slot("Abpaper1")) {
            paper->setVisible(false);
        }
    }
}

void DigitGrid::idle() {
    indNum = 0;
    correctNum = 0;
    wrgclk = 0;
    if (DisplayObject* inPlace = child("paper1")) {
        inPlace->setVisible(MyVar::pp);
    }
    if (MyVar::gg && !MyVar::pp) {
        if (DisplayObject* paper = child("paper")) {
            tween(*paper, {kPaperX, kPaperY, {}, {}, {}}, kSlideMs);
        }
        hidePaperSlot();
        MyVar::pp = true;
    } else if (MyVar::pp) {
        hidePaperSlot();
    }
    fun();
}

void DigitGrid::fun() {
    if (!MyVar::pp) {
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
    SceneClip* s = SceneClip::of(this);
    if (s) {
        s->playSound("change");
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
    if (correctNum >= static_cast<int>(kPath.size()) && MyVar::gg) {
        for (int n = 1; n <= kTiles; ++n) {
            if (DisplayObject* t = child(tileName(n))) {
                t->removeListener(EventType::Tap, "mcclickfun", this);
            }
        }
        hidePaperSlot();
        MyVar::number6257 = true;
        // The panel opens on its own clock; a player who leaves first finds it open, and
        // the paper it used up must not stay behind in the bar.
        if (s) {
            s->invSpliceFun(s->inventory().slot("Abpaper1"));
        }
        after(kOpenWaitMs, [this] { open(); });
    }
}

} // namespace puzzles

namespace room {

std::shared_ptr<engine::Clip> makeDigitGrid(const HingedFixture& row) {
    return std::make_shared<puzzles::DigitGrid>(row);
}

} // namespace room
