/*
 * Plays a hinged fixture along its timeline, with frame scripts as the steps and game state flags
 * as the memory. The row's condition says that it has been opened, its closed flag that it was
 * shut afterwards; frame 1 reads the first and the open frame the second, so a rebuilt clip finds
 * the right picture. The fixture's opening and closing runs lock input when they start and give it
 * back on a release frame, so the timeline has to pass both. The twin reads the same flags.
 */
#include "hinged_fixture.h"

#include "room_data.h"

#include "platform/stage.h"
#include "services/scene_services.h"
#include "state/game_state.h"

namespace room {

using engine::DisplayObject;
using engine::EventType;
using services::SceneServices;

HingedFixtureClip::HingedFixtureClip(const HingedFixture& row)
    : row_(row), tag_("d" + std::to_string(row.number)) {
    const HingeFrames& f = row_.frames;
    addFrameScript(1, [this] { closedAtFirst(); });
    // Zero means no unlock run. Fixture 11 has 16 here: input comes back at frame 16, and its
    // opening run, from frame 17, locks it again.
    if (row_.unlockRelease) {
        addFrameScript("a6", [this] { services::lockInput(this); });
        addFrameScript(row_.unlockRelease, [this] { services::unlockInput(this); });
    }
    addFrameScript(f.a2, [this] { openingRun(); });
    addFrameScript(f.openRelease, [this] { services::unlockInput(this); });
    addFrameScript(f.a3, [this] { rest(); });
    addFrameScript(f.a4, [this] { closingRun(); });
    addFrameScript(f.closeRelease, [this] { services::unlockInput(this); });
    addFrameScript(f.a5, [this] { closedAgain(); });
}

// One arming serves one tap, since the listener is removed when it fires. The target's name is
// both the child looked up and the listener's key; a missing child arms nothing.
void HingedFixtureClip::arm(const std::string& target, const std::function<void()>& then) {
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
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    // A fixture of this kind needs a trigger in its row, as it is read without a check. Trigger
    // set and condition clear means the run is still due; condition set means it was started
    // before, so the clip goes to "a3".
    if (row_.opening == Opening::ByItself) {
        if (st->*row_.trigger && !(st->*row_.condition)) {
            st->*row_.condition = true;
            open();
        } else if (st->*row_.condition) {
            row_.restoreByPlaying ? gotoAndPlay("a3") : gotoAndStop("a3");
        }
        return;
    }
    if (st->*row_.condition) {
        gotoAndStop("a3");
        return;
    }
    idle();
}

void HingedFixtureClip::idle() {
    if (row_.opening == Opening::Tap) {
        arm(tag_ + "open", [this] {
            if (state::GameState* st = services::gameStateOf(this)) {
                st->*row_.condition = true;
            }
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
    SceneServices* s = SceneServices::of(this);
    if (!s) {
        return;
    }
    state::GameState& st = s->gameState();
    // rest() reads this flag when the run ends; left set from the last closing, it would send the
    // reopened fixture straight on to "a5".
    st.*row_.closed = false;
    st.*row_.again = false;
    s->lockInput();
    s->playEffect("door");
    if (!row_.removedOnOpening.empty()) {
        s->removeFromBar(row_.removedOnOpening);
    }
}

void HingedFixtureClip::rest() {
    stop();
    SceneServices* s = SceneServices::of(this);
    if (!s) {
        return;
    }
    s->armPickup(*this, row_.content);
    // Frame 1 sends an opened fixture to "a3" even if it was shut later; this check then takes it
    // on to "a5".
    if (s->gameState().*row_.closed) {
        gotoAndStop("a5");
        return;
    }
    arm(tag_ + "close", [this] {
        if (state::GameState* st = services::gameStateOf(this)) {
            st->*row_.closed = true;
        }
        gotoAndPlay("a4");
    });
}

void HingedFixtureClip::closingRun() {
    if (SceneServices* s = SceneServices::of(this)) {
        s->lockInput();
        s->playEffect("door");
    }
}

void HingedFixtureClip::closedAgain() {
    stop();
    arm(tag_ + "again", [this] {
        if (state::GameState* st = services::gameStateOf(this)) {
            st->*row_.again = true;
        }
        gotoAndPlay("a2");
    });
}

FixtureTwinClip::FixtureTwinClip(const HingedFixture& row) : row_(row) {
    const int open = twinFrame(row_, HingeFrame::Open);
    const int closedAgain = twinFrame(row_, HingeFrame::ClosedAgain);
    addFrameScript(1, [this, open] {
        stop();
        state::GameState* st = services::gameStateOf(this);
        // startsByItself() has just set the condition, so without this return the check below
        // would jump to the open frame and cut off the run.
        if (!st || (row_.twinStartsToo && startsByItself(*st))) {
            return;
        }
        if (st->*row_.condition) {
            gotoAndStop(open);
        }
    });
    if (row_.twinRun == TwinRun::Loud) {
        addFrameScript(2, [this] {
            if (SceneServices* s = SceneServices::of(this)) {
                s->gameState().*row_.closed = false;
                s->gameState().*row_.again = false;
                s->lockInput();
                s->playEffect("door");
            }
        });
        addFrameScript(row_.frames.openRelease, [this] {
            if (SceneServices* s = SceneServices::of(this)) {
                s->unlockInput();
            }
        });
    }
    addFrameScript(open, [this, closedAgain] {
        stop();
        SceneServices* s = SceneServices::of(this);
        if (!s) {
            return;
        }
        if (DisplayObject* content = child(row_.content); content && s->wasTaken(row_.content)) {
            content->setVisible(false);
        }
        if (s->gameState().*row_.closed) {
            gotoAndStop(closedAgain);
        }
    });
    addFrameScript(closedAgain, [this] { stop(); });
}

bool FixtureTwinClip::startsByItself(state::GameState& st) {
    if (st.*row_.trigger && !(st.*row_.condition)) {
        // The fixture and its twin share this flag: whichever starts first uses up the trigger,
        // and the other then shows itself open.
        st.*row_.condition = true;
        gotoAndPlay(2);
        return true;
    }
    return false;
}

} // namespace room
