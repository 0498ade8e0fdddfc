/*
 * Turns game state flags into a frame or a visibility when frame 1 runs. The flag is read there
 * through isSet() and not watched afterwards, so a change made while a clip rests shows only when
 * frame 1 runs again. SocketClip adds the input lock around its placing run.
 */
#include "indicators.h"

#include "room_data.h"

#include "services/scene_services.h"

namespace room {

using services::SceneServices;

namespace {
// The flag as the game of this clip has it; false outside a game.
bool isSet(engine::DisplayObject* clip, state::Flag flag) {
    state::GameState* st = services::gameStateOf(clip);
    return st && st->*flag;
}
} // namespace

TwoState::TwoState(state::Flag flag) : flag_(flag) {
    addFrameScript(1, [this] {
        stop();
        if (isSet(this, flag_)) {
            gotoAndStop(2);
        }
    });
    addFrameScript(2, [this] { stop(); });
}

HideWhenTaken::HideWhenTaken(state::Flag flag) : flag_(flag) {
    addFrameScript(1, [this] {
        stop();
        if (isSet(this, flag_)) {
            setVisible(false);
        }
    });
}

ShowWhenFlag::ShowWhenFlag(state::Flag flag) : flag_(flag) {
    addFrameScript(1, [this] {
        stop();
        // Sets both ways, so outside a game the clip is hidden, while HideWhenTaken stays visible
        // there.
        setVisible(isSet(this, flag_));
    });
}

SocketClip::SocketClip(const Socket& row) : row_(row) {
    addFrameScript(1, [this] {
        stop();
        // An item placed earlier skips the placing run, and with it the frames that lock and
        // release input.
        if (isSet(this, row_.flag)) {
            gotoAndStop("a3");
        }
    });
    if (row_.blocksInput) {
        addFrameScript(kSocketStart, [this] {
            if (SceneServices* s = SceneServices::of(this)) {
                s->lockInput();
            }
        });
        // The lock is a switch, not a count: this gives input back even when the scene
        // has locked it again meanwhile.
        addFrameScript(kSocketRelease, [this] {
            if (SceneServices* s = SceneServices::of(this)) {
                s->unlockInput();
            }
        });
    }
    addFrameScript("a3", [this] { stop(); });
}

SocketTwin::SocketTwin(state::Flag flag) : flag_(flag) {
    addFrameScript(1, [this] {
        stop();
        if (isSet(this, flag_)) {
            gotoAndStop("a3");
        }
    });
    addFrameScript("a3", [this] { stop(); });
}

TripleSocketTwin::TripleSocketTwin(state::Flag d1, state::Flag d2, state::Flag d3)
    : flags_{d1, d2, d3} {
    addFrameScript(1, [this] {
        stop();
        // Same order as flags_: child "d2" follows flags_[1]. A child that is not there is passed
        // over.
        const char* names[] = {"d1", "d2", "d3"};
        for (int k = 0; k < 3; ++k) {
            if (DisplayObject* d = child(names[k])) {
                d->setVisible(isSet(this, flags_[k]));
            }
        }
    });
}

} // namespace room
