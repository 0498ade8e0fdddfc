#include "card_lock.h"

#include "room/wall_switch.h"
#include "services/scene_services.h"
#include "state/game_state.h"

#include <string>

namespace puzzles {

using engine::Clip;
using engine::DisplayObject;
using engine::EventType;
using services::SceneServices;
using state::GameState;

namespace {
constexpr const char* kHandler = "checkClkFun1";
constexpr int kLoopEnd = 68;

std::string button(int k) {
    return "b" + std::to_string(k);
}

bool allCardsPlaced(const GameState& st) {
    return st.card15Placed && st.card30Placed && st.card45Placed;
}
} // namespace

int CardLock::restFrame(int position) {
    return position == 1 ? kSteps.back().rest : kSteps[position - 2].rest;
}

CardLock::CardLock() {
    addFrameScript(1, [this] {
        stop();
        if (GameState* st = services::gameStateOf(this); st && st->mainKeyUsed) {
            gotoAndStop("b3");
        }
    });
    addFrameScript(kActive, [this] { becomeActive(); });
    for (int f = restFrame(1); f <= kLoopEnd; ++f) {
        addFrameScript(f, [this, f] { enter(f); });
    }
}

void CardLock::becomeActive() {
    stop();
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    cframe = 1;
    arr = kCombination;
    indNum = 0;
    st->cardLockCorrectPresses = 0;
    fun1();
}

void CardLock::fun1() {
    for (int k = 1; k <= kPositions; ++k) {
        if (DisplayObject* b = child(button(k))) {
            b->onTap(
                kHandler, [this, k] { checkClkFun1(k); }, this);
        }
    }
}

// The dial's frames while it turns. Frame 9 is both the rest of position 1 and the start
// of the step from it: coming round from 11 it rests there when 1 is the target and holds
// input only when it goes on.
void CardLock::enter(int frame) {
    if (frame == restFrame(1)) {
        if (cframe == 1) {
            rest(1);
        } else {
            lockInput(true);
        }
    }
    for (size_t i = 0; i < kSteps.size(); ++i) {
        const Step& s = kSteps[i];
        if (frame == s.block && frame != restFrame(1)) {
            lockInput(true);
        }
        if (frame == s.lightOff) {
            showLight(kLightOff);
        }
        if (frame == s.release) {
            lockInput(false);
        }
        int to = static_cast<int>(i) + 2;
        if (frame == s.rest && to <= kPositions && cframe == to) {
            rest(to);
        }
    }
    if (frame == kLoopEnd) {
        gotoAndPlay("f1");
    }
}

void CardLock::rest(int position) {
    stop();
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    auto rightAt = [st](int count) {
        return st->cardLockCorrectPresses == count ? kLightRight : kLightWrong;
    };
    switch (position) {
    case 1:
        return; // the light stays off
    case 4:
        showLight(rightAt(1));
        return;
    case 8:
        showLight(rightAt(2));
        return;
    case 10:
        showLight(rightAt(3));
        return;
    default:
        showLight(kLightWrong);
    }
}

void CardLock::showLight(int frame) {
    if (Clip* light = childAs<Clip>("a")) {
        light->gotoAndStop(frame);
    }
}

void CardLock::lockInput(bool locked) {
    if (SceneServices* s = SceneServices::of(this)) {
        locked ? s->lockInput() : s->unlockInput();
    }
}

void CardLock::checkClkFun1(int k) {
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    if (SceneServices* s = SceneServices::of(this)) {
        s->playEffect("change");
    }
    cframe = k;
    ++indNum;
    // Counted before the dial moves: a tap that lands it on its rest frame at once (a tap
    // in the last frame of a step) must find the count that its light shows.
    if (indNum <= static_cast<int>(arr.size()) && k == arr[indNum - 1] &&
        st->cardLockCorrectPresses + 1 == indNum && allCardsPlaced(*st)) {
        st->cardLockCorrectPresses += 1;
    }
    if (currentLabel() != "f" + std::to_string(k)) {
        gotoAndPlay(currentFrame() + 1);
    }
    if (st->cardLockCorrectPresses >= static_cast<int>(arr.size())) {
        solved();
    }
}

// The wait goes on if the player leaves "f49" meanwhile: it belongs to the scene.
void CardLock::solved() {
    for (int k = 1; k <= kPositions; ++k) {
        if (DisplayObject* b = child(button(k))) {
            b->removeListener(EventType::Tap, kHandler, this);
        }
    }
    SceneServices* s = SceneServices::of(this);
    if (!s) {
        return;
    }
    s->afterOnScene(kSolvedWaitMs, [s] {
        s->gameState().cardLockSolved = true;
        for (const char* slot : {"Card", "Jewelbox"}) {
            s->showSlot(slot, false);
        }
        if (s->shownView() == "main") {
            // Already there, the view is not made afresh: the door must be told.
            if (auto* door = dynamic_cast<Clip*>(s->inView("exitDoor.door"))) {
                door->gotoAndPlay(room::ExitDoor::kOpeningStarts);
            }
            return;
        }
        s->showView("main");
    });
}

} // namespace puzzles
