#include "colour_dial.h"

#include "platform/stage.h"
#include "services/scene_services.h"
#include "state/game_state.h"

#include <string>

namespace puzzles {

using engine::EventType;
using services::SceneServices;
using state::GameState;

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
    if (SceneServices* s = SceneServices::of(this)) {
        locked ? s->lockInput() : s->unlockInput();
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
    if (SceneServices* s = SceneServices::of(this)) {
        s->playEffect("change", SceneServices::Volume::EffectsSlider);
    }
    d.count = d.count % ColourDial::kSteps + 1;
    d.gotoAndPlay("b" + std::to_string(d.count));
    check_Fun();
}

void ColourDialLock::check_Fun() {
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    if (!st->switchClueSeen || st->colourDialsSolved) {
        return;
    }
    for (size_t i = 0; i < std::size(kDials); ++i) {
        ColourDial* d = dial(kDials[i]);
        if (!d || d->currentLabel() != kSolution[i]) {
            return;
        }
    }
    st->colourDialsSolved = true;
    for (const char* name : kDials) {
        if (ColourDial* d = dial(name)) {
            d->removeListener(EventType::Tap, kHandler, this);
        }
    }
    after(kOpenDelayMs, [this] { open(); });
}

} // namespace puzzles
