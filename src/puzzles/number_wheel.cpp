#include "number_wheel.h"

#include "scene/pickup.h"
#include "scene/scene_clip.h"
#include "state/my_var.h"

namespace puzzles {

using engine::Clip;
using engine::EventType;
using scene::SceneClip;
using state::MyVar;

namespace {
constexpr const char* kHandler = "numChangeFun5";
}

NumberWheelLock::NumberWheelLock() {
    addFrameScript(kLocked, [this] { locked(); });
    addFrameScript(kOpen, [this] { opened(); });
}

void NumberWheelLock::locked() {
    stop();
    if (MyVar::finaldoor) {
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
    if (SceneClip* s = SceneClip::of(this)) {
        s->playSound("click");
    }
    nclip4.reset(&wheel);
    if (wheel.currentFrame() < wheel.totalFrames()) {
        wheel.gotoAndStop(wheel.currentFrame() + 1);
    }
    checkcolor1();
}

void NumberWheelLock::checkcolor1() {
    if (!MyVar::paper2469know || MyVar::finaldoor) {
        return;
    }
    for (size_t i = 0; i < std::size(kWheels); ++i) {
        Clip* wheel = childAs<Clip>(kWheels[i]);
        if (!wheel || wheel->currentFrame() != kSolution[i]) {
            return;
        }
    }
    MyVar::finaldoor = true;
    if (SceneClip* s = SceneClip::of(this)) {
        if (engine::DisplayObject* paper = s->inventory().slot("Paper2469")) {
            paper->setVisible(false);
            s->invSpliceFun(paper);
        }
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
    scene::armPickup(*this, "card30");
    scene::armPickup(*this, "mainkey");
}

} // namespace puzzles
