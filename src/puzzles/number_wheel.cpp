#include "number_wheel.h"

#include "services/scene_services.h"
#include "state/game_state.h"

namespace puzzles {

using engine::Clip;
using engine::EventType;
using services::SceneServices;
using state::GameState;

namespace {
constexpr const char* kHandler = "numChangeFun5";
}

NumberWheelLock::NumberWheelLock() {
    addFrameScript(kLocked, [this] { locked(); });
    addFrameScript(kOpen, [this] { opened(); });
}

void NumberWheelLock::locked() {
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
        Clip* wheel = childAs<Clip>(name);
        if (!wheel) {
            continue;
        }
        engine::Handle<Clip> h(wheel);
        wheel->onTap(
            kHandler,
            [this, h] {
                if (Clip* w = h.get()) {
                    numChangeFun5(*w);
                }
            },
            this);
    }
}

void NumberWheelLock::numChangeFun5(Clip& wheel) {
    if (SceneServices* s = SceneServices::of(this)) {
        s->playEffect("click");
    }
    nclip4.reset(&wheel);
    if (wheel.currentFrame() < wheel.totalFrames()) {
        wheel.gotoAndStop(wheel.currentFrame() + 1);
    }
    checkcolor1();
}

void NumberWheelLock::checkcolor1() {
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    if (!st->wheelClueSeen || st->numberWheelsSolved) {
        return;
    }
    for (size_t i = 0; i < std::size(kWheels); ++i) {
        Clip* wheel = childAs<Clip>(kWheels[i]);
        if (!wheel || wheel->currentFrame() != kSolution[i]) {
            return;
        }
    }
    st->numberWheelsSolved = true;
    if (SceneServices* s = SceneServices::of(this)) {
        s->showSlot("Paper2469", false);
        s->removeFromBar("Paper2469");
    }
    for (const char* name : kWheels) {
        if (Clip* wheel = childAs<Clip>(name)) {
            wheel->removeListener(EventType::Tap, kHandler, this);
        }
    }
    after(kOpenDelayMs, [this] { gotoAndStop(kOpen); });
}

void NumberWheelLock::opened() {
    stop();
    if (SceneServices* s = SceneServices::of(this)) {
        s->armPickup(*this, "card30");
        s->armPickup(*this, "mainkey");
    }
}

} // namespace puzzles
