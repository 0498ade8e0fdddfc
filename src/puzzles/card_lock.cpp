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
    targetPosition = 1;
    tapsSinceActive_ = 0;
    st->cardLockCorrectPresses = 0;
    armButtons();
}

void CardLock::armButtons() {
    for (int k = 1; k <= kPositions; ++k) {
        mechanism_.arm<DisplayObject>(button(k), EventType::Tap,
                                      [this, k](DisplayObject&) { onButtonTapped(k); });
    }
}

// The dial's frames while it turns. Frame 9 is both the rest of position 1 and the start
// of the step from it: coming round from 11 it rests there when 1 is the target and holds
// input only when it goes on.
void CardLock::enter(int frame) {
    SceneServices* scene = SceneServices::of(this);
    if (frame == restFrame(1)) {
        if (targetPosition == 1) {
            rest(1);
        } else if (scene) {
            scene->lockInput();
        }
    }
    for (size_t i = 0; i < kSteps.size(); ++i) {
        const Step& s = kSteps[i];
        if (frame == s.block && frame != restFrame(1) && scene) {
            scene->lockInput();
        }
        if (frame == s.lightOff) {
            showLight(kLightOff);
        }
        if (frame == s.release && scene) {
            scene->unlockInput();
        }
        int to = static_cast<int>(i) + 2;
        if (frame == s.rest && to <= kPositions && targetPosition == to) {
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

void CardLock::onButtonTapped(int position) {
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    if (SceneServices* s = SceneServices::of(this)) {
        s->playEffect("change");
    }
    targetPosition = position;
    ++tapsSinceActive_;
    // Counted before the dial moves: a tap that lands it on its rest frame at once (a tap
    // in the last frame of a step) must find the count that its light shows.
    if (tapsSinceActive_ <= static_cast<int>(kCombination.size()) &&
        position == kCombination[tapsSinceActive_ - 1] &&
        st->cardLockCorrectPresses + 1 == tapsSinceActive_ && allCardsPlaced(*st)) {
        st->cardLockCorrectPresses += 1;
    }
    if (currentLabel() != "f" + std::to_string(position)) {
        gotoAndPlay(currentFrame() + 1);
    }
    if (isSolved()) {
        mechanism_.solve(kSolved, [](SceneServices& s) {
            for (const char* slot : {"Card", "Jewelbox"}) {
                s.showSlot(slot, false);
            }
            if (s.shownView() == "main") {
                // Already there, the view is not made afresh: the door must be told.
                if (auto* door = dynamic_cast<Clip*>(s.inView("exitDoor.door"))) {
                    door->gotoAndPlay(room::ExitDoor::kOpeningStarts);
                }
                return;
            }
            s.showView("main");
        });
    }
}

bool CardLock::isSolved() {
    state::GameState* st = services::gameStateOf(this);
    return st && st->cardLockCorrectPresses >= static_cast<int>(kCombination.size());
}

} // namespace puzzles
