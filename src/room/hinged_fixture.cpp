#include "hinged_fixture.h"

#include "room_data.h"

#include "platform/stage.h"
#include "scene/pickup.h"
#include "scene/scene_clip.h"

namespace room {

using engine::DisplayObject;
using engine::EventType;
using scene::SceneClip;

HingedFixtureClip::HingedFixtureClip(const HingedFixture& row)
    : row_(row), tag_("d" + std::to_string(row.number)) {
    const HingeFrames& f = row_.frames;
    addFrameScript(1, [this] { closedAtFirst(); });
    if (row_.unlockRelease) {
        addFrameScript("a6", [this] { lockInput(true); });
        addFrameScript(row_.unlockRelease, [this] { lockInput(false); });
    }
    addFrameScript(f.a2, [this] { openingRun(); });
    addFrameScript(f.openRelease, [this] { lockInput(false); });
    addFrameScript(f.a3, [this] { rest(); });
    addFrameScript(f.a4, [this] { closingRun(); });
    addFrameScript(f.closeRelease, [this] { lockInput(false); });
    addFrameScript(f.a5, [this] { closedAgain(); });
}

void HingedFixtureClip::lockInput(bool locked) {
    if (SceneClip* s = SceneClip::of(this)) {
        locked ? s->DisabledFunc() : s->EnabledFunc();
    }
}

void HingedFixtureClip::arm(const std::string& target, std::function<void()> then) {
    DisplayObject* t = child(target);
    if (!t) {
        return;
    }
    engine::Handle<DisplayObject> self(t);
    t->onTap(
        target,
        [this, self, target, then] {
            if (DisplayObject* o = self.get()) {
                o->removeListener(EventType::Tap, target, this);
            }
            then();
        },
        this);
}

void HingedFixtureClip::closedAtFirst() {
    stop();
    if (row_.opening == Opening::ByItself) {
        if (*row_.trigger && !*row_.condition) {
            *row_.condition = true;
            open();
        } else if (*row_.condition) {
            row_.restoreByPlaying ? gotoAndPlay("a3") : gotoAndStop("a3");
        }
        return;
    }
    if (*row_.condition) {
        gotoAndStop("a3");
        return;
    }
    idle();
}

void HingedFixtureClip::idle() {
    if (row_.opening == Opening::Tap) {
        arm(tag_ + "open", [this] {
            *row_.condition = true;
            open();
        });
    }
}

void HingedFixtureClip::open() {
    if (row_.opening == Opening::ByItself && row_.startLabel.empty()) {
        gotoAndPlay(2);
    } else {
        gotoAndPlay("a2");
    }
}

void HingedFixtureClip::openingRun() {
    *row_.closed = false;
    *row_.again = false;
    lockInput(true);
    SceneClip* s = SceneClip::of(this);
    if (s) {
        s->playSound("door");
    }
    if (!row_.removedOnOpening.empty() && s) {
        s->invSpliceFun(s->inventory().slot(row_.removedOnOpening));
    }
}

void HingedFixtureClip::rest() {
    stop();
    scene::armPickup(*this, row_.content);
    if (*row_.closed) {
        gotoAndStop("a5");
        return;
    }
    arm(tag_ + "close", [this] {
        *row_.closed = true;
        gotoAndPlay("a4");
    });
}

void HingedFixtureClip::closingRun() {
    lockInput(true);
    if (SceneClip* s = SceneClip::of(this)) {
        s->playSound("door");
    }
}

void HingedFixtureClip::closedAgain() {
    stop();
    arm(tag_ + "again", [this] {
        *row_.again = true;
        gotoAndPlay("a2");
    });
}

FixtureTwinClip::FixtureTwinClip(const HingedFixture& row) : row_(row) {
    addFrameScript(1, [this] {
        stop();
        if (row_.twinStartsToo && startsByItself()) {
            return;
        }
        if (*row_.condition) {
            gotoAndStop(a3());
        }
    });
    if (row_.twinRun == TwinRun::Loud) {
        addFrameScript(2, [this] {
            *row_.closed = false;
            *row_.again = false;
            if (SceneClip* s = SceneClip::of(this)) {
                s->DisabledFunc();
                s->playSound("door");
            }
        });
        addFrameScript(row_.frames.openRelease, [this] {
            if (SceneClip* s = SceneClip::of(this)) {
                s->EnabledFunc();
            }
        });
    }
    addFrameScript(a3(), [this] {
        stop();
        if (DisplayObject* content = child(row_.content)) {
            const scene::PickupRow* p = scene::pickupFor(row_.content);
            if (p && *p->flag) {
                content->setVisible(false);
            }
        }
        if (*row_.closed) {
            gotoAndStop(a5());
        }
    });
    addFrameScript(a5(), [this] { stop(); });
}

bool FixtureTwinClip::startsByItself() {
    if (*row_.trigger && !*row_.condition) {
        *row_.condition = true;
        gotoAndPlay(2);
        return true;
    }
    return false;
}

int FixtureTwinClip::a3() const {
    return row_.twinA3 ? row_.twinA3 : row_.frames.a3;
}

int FixtureTwinClip::a5() const {
    return row_.twinA5 ? row_.twinA5 : row_.frames.a5;
}

} // namespace room
