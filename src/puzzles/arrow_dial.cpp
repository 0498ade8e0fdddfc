#include "arrow_dial.h"

#include "scene/scene_clip.h"
#include "state/my_var.h"

#include <string>

namespace puzzles {

using engine::DisplayObject;
using scene::SceneClip;
using state::MyVar;

ArrowDial::ArrowDial() {
    addFrameScript(1, [this] { stop(); });
    for (const Turn& t : kTurns) {
        addFrameScript(t.startFrame, [this] {
            if (SceneClip* s = SceneClip::of(this)) {
                s->DisabledFunc();
            }
        });
        addFrameScript(t.release, [this] {
            if (SceneClip* s = SceneClip::of(this)) {
                s->EnabledFunc();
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
        stop();
        if (MyVar::arrowopen) {
            if (SceneClip* s = SceneClip::of(this)) {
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
    if (SceneClip* s = SceneClip::of(this)) {
        s->playSound("change");
    }
    dial.gotoAndPlay(ArrowDial::kTurns[dial.count - 1].start);
    dial.count = dial.count % ArrowDial::kTurnCount + 1;
    checkfuna();
}

void ArrowDialLock::checkfuna() {
    for (int i = 0; i < kDials; ++i) {
        auto* dial = childAs<engine::Clip>("d" + std::to_string(i + 1));
        if (!dial || dial->currentLabel() != kCombination[i]) {
            return;
        }
    }
    if (!MyVar::arrowknow) {
        return;
    }
    MyVar::arrowopen = true;
    SceneClip* s = SceneClip::of(this);
    if (!s) {
        return;
    }
    if (DisplayObject* box = s->inventory().slot("Arrowbox1")) {
        box->setVisible(false);
    }
    s->DisabledFunc();
    after(kOpenWaitMs, [this] {
        if (SceneClip* sc = SceneClip::of(this)) {
            sc->showView("f32");
        }
    });
}

} // namespace puzzles
