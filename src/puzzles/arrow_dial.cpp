#include "arrow_dial.h"

#include "services/scene_services.h"
#include "state/game_state.h"

#include <string>

namespace puzzles {

using engine::DisplayObject;
using services::SceneServices;
using state::GameState;

ArrowDial::ArrowDial() {
    addFrameScript(1, [this] { stop(); });
    for (const Turn& t : kTurns) {
        addFrameScript(t.startFrame, [this] {
            if (SceneServices* s = SceneServices::of(this)) {
                s->lockInput();
            }
        });
        addFrameScript(t.release, [this] {
            if (SceneServices* s = SceneServices::of(this)) {
                s->unlockInput();
            }
        });
        addFrameScript(t.restFrame, [this] {
            stop();
            if (auto* lock = dynamic_cast<ArrowDialLock*>(parent())) {
                lock->checkfuna();
            }
        });
    }
}

ArrowDialLock::ArrowDialLock() {
    addFrameScript(1, [this] {
        state::GameState* st = services::gameStateOf(this);
        if (!st) {
            return;
        }
        stop();
        if (st->arrowLockSolved) {
            if (SceneServices* s = SceneServices::of(this)) {
                s->showView("f32");
            }
            return;
        }
        for (int i = 1; i <= kDials; ++i) {
            auto* dial = childAs<ArrowDial>("d" + std::to_string(i));
            if (!dial) {
                continue;
            }
            dial->count = 1;
            dial->onTap(
                "mcclick", [this, dial] { mcclick(*dial); }, this);
        }
    });
}

void ArrowDialLock::mcclick(ArrowDial& dial) {
    if (SceneServices* s = SceneServices::of(this)) {
        s->playEffect("change");
    }
    dial.gotoAndPlay(ArrowDial::kTurns[dial.count - 1].start);
    dial.count = dial.count % ArrowDial::kTurnCount + 1;
    checkfuna();
}

void ArrowDialLock::checkfuna() {
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    for (int i = 0; i < kDials; ++i) {
        auto* dial = childAs<engine::Clip>("d" + std::to_string(i + 1));
        if (!dial || dial->currentLabel() != kCombination[i]) {
            return;
        }
    }
    if (!st->arrowClueSeen) {
        return;
    }
    st->arrowLockSolved = true;
    SceneServices* s = SceneServices::of(this);
    if (!s) {
        return;
    }
    if (DisplayObject* box = s->slot("Arrowbox1")) {
        box->setVisible(false);
    }
    s->lockInput();
    after(kOpenWaitMs, [this] {
        if (SceneServices* sc = SceneServices::of(this)) {
            sc->showView("f32");
        }
    });
}

} // namespace puzzles
