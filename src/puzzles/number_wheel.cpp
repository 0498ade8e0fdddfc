/*
 * Runs the wheel lock as a clip of two frames with a script for each. The locked frame arms the
 * wheels; a tap turns one forward and then tests the number, and success starts the mechanism's
 * wait, which ends on the open frame, where the card and key are armed for pickup. A lock solved
 * before goes straight to the open frame.
 */
#include "number_wheel.h"

#include "services/scene_services.h"
#include "state/game_state.h"

namespace puzzles {

using engine::Clip;
using engine::EventType;
using services::SceneServices;

NumberWheelLock::NumberWheelLock() {
    addFrameScript(kLocked, [this] { showLocked(); });
    addFrameScript(kOpen, [this] { showOpen(); });
}

void NumberWheelLock::showLocked() {
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    stop();
    if (st->numberWheelsSolved) {
        gotoAndStop(kOpen);
        return;
    }
    for (const char* name : kWheels) {
        mechanism_.arm<Clip>(name, EventType::Tap, [this](Clip& w) { onWheelTapped(w); });
    }
}

// The wheels only turn forward, and a wheel on its last digit stays there.
void NumberWheelLock::onWheelTapped(Clip& wheel) {
    SceneServices* s = SceneServices::of(this);
    if (!s) {
        return;
    }
    s->playEffect("click");
    if (wheel.currentFrame() < wheel.totalFrames()) {
        wheel.gotoAndStop(wheel.currentFrame() + 1);
    }
    // The test also follows a tap that turned nothing, so with the number already set a tap on the
    // last wheel, at rest on frame 10, tests again. solve returns true once, so the paper goes
    // once.
    if (isSolved() && mechanism_.solve(kSolved, [this](SceneServices&) { gotoAndStop(kOpen); })) {
        // The paper is used up.
        s->showSlot("Paper2469", false);
        s->removeFromBar("Paper2469");
    }
}

bool NumberWheelLock::isSolved() {
    state::GameState* st = services::gameStateOf(this);
    if (!st || !st->wheelClueSeen) {
        return false;
    }
    for (size_t i = 0; i < std::size(kWheels); ++i) {
        Clip* wheel = childAs<Clip>(kWheels[i]);
        if (!wheel || wheel->currentFrame() != kSolution[i]) {
            return false;
        }
    }
    return true;
}

void NumberWheelLock::showOpen() {
    stop();
    if (SceneServices* s = SceneServices::of(this)) {
        s->armPickup(*this, "card30");
        s->armPickup(*this, "mainkey");
    }
}

} // namespace puzzles
