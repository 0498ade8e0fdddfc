#include "colour_dial.h"

#include "platform/stage.h"
#include "scene/scene_clip.h"
#include "shell/game_shell.h"
#include "state/my_var.h"

#include <string>

namespace puzzles {

using engine::EventType;
using scene::SceneClip;
using state::MyVar;

namespace {
constexpr const char* kHandler = "CLickFun1";
}

ColourDial::ColourDial() {
    addFrameScript(1, [this] { stop(); });
    for (const Step& s : kStepFrames) {
        if (!s.rest) {
            continue;
        }
        addFrameScript(s.start, [this] { lockInput(true); });
        addFrameScript(s.release, [this] { lockInput(false); });
        addFrameScript(s.rest, [this] {
            stop();
            if (auto* lock = dynamic_cast<ColourDialLock*>(parent())) {
                lock->check_Fun();
            }
        });
    }
    addFrameScript(kFrames, [this] { gotoAndStop(1); });
}

void ColourDial::lockInput(bool locked) {
    if (SceneClip* s = SceneClip::of(this)) {
        locked ? s->DisabledFunc() : s->EnabledFunc();
    }
}

ColourDialLock::ColourDialLock(const room::HingedFixture& row) : HingedFixtureClip(row) {}

ColourDial* ColourDialLock::dial(const char* name) {
    return childAs<ColourDial>(name);
}

void ColourDialLock::idle() {
    for (const char* name : kDials) {
        ColourDial* d = dial(name);
        if (!d) {
            continue;
        }
        d->count = 0;
        engine::Handle<ColourDial> h(d);
        d->onTap(
            kHandler,
            [this, h] {
                if (ColourDial* tapped = h.get()) {
                    CLickFun1(*tapped);
                }
            },
            this);
    }
}

void ColourDialLock::CLickFun1(ColourDial& d) {
    if (SceneClip* s = SceneClip::of(this); s && s->shell()) {
        s->shell()->playSound("change");
    }
    d.count = d.count % ColourDial::kSteps + 1;
    d.gotoAndPlay("b" + std::to_string(d.count));
    check_Fun();
}

void ColourDialLock::check_Fun() {
    if (!MyVar::colorknow || MyVar::coloropen) {
        return;
    }
    for (size_t i = 0; i < std::size(kDials); ++i) {
        ColourDial* d = dial(kDials[i]);
        if (!d || d->currentLabel() != kSolution[i]) {
            return;
        }
    }
    MyVar::coloropen = true;
    for (const char* name : kDials) {
        if (ColourDial* d = dial(name)) {
            d->removeListener(EventType::Tap, kHandler, this);
        }
    }
    after(kOpenDelayMs, [this] { open(); });
}

} // namespace puzzles
