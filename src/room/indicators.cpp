#include "indicators.h"

#include "room_data.h"

#include "scene/scene_clip.h"

namespace room {

using scene::SceneClip;

TwoState::TwoState(bool* flag) : flag_(flag) {
    addFrameScript(1, [this] {
        stop();
        if (*flag_) {
            gotoAndStop(2);
        }
    });
    addFrameScript(2, [this] { stop(); });
}

HideWhenTaken::HideWhenTaken(bool* flag) : flag_(flag) {
    addFrameScript(1, [this] {
        stop();
        if (*flag_) {
            setVisible(false);
        }
    });
}

ShowWhenFlag::ShowWhenFlag(bool* flag) : flag_(flag) {
    addFrameScript(1, [this] {
        stop();
        setVisible(*flag_);
    });
}

SocketClip::SocketClip(const Socket& row) : row_(row) {
    addFrameScript(1, [this] {
        stop();
        if (*row_.flag) {
            gotoAndStop("a3");
        }
    });
    if (row_.blocksInput) {
        addFrameScript(kSocketStart, [this] {
            if (SceneClip* s = SceneClip::of(this)) {
                s->DisabledFunc();
            }
        });
        // The lock is a switch, not a count: this gives input back even when the scene
        // has locked it again meanwhile.
        addFrameScript(kSocketRelease, [this] {
            if (SceneClip* s = SceneClip::of(this)) {
                s->EnabledFunc();
            }
        });
    }
    addFrameScript("a3", [this] { stop(); });
}

SocketTwin::SocketTwin(bool* flag) : flag_(flag) {
    addFrameScript(1, [this] {
        stop();
        if (*flag_) {
            gotoAndStop("a3");
        }
    });
    addFrameScript("a3", [this] { stop(); });
}

TripleSocketTwin::TripleSocketTwin(bool* d1, bool* d2, bool* d3) : flags_{d1, d2, d3} {
    addFrameScript(1, [this] {
        stop();
        const char* names[] = {"d1", "d2", "d3"};
        for (int k = 0; k < 3; ++k) {
            if (DisplayObject* d = child(names[k])) {
                d->setVisible(*flags_[k]);
            }
        }
    });
}

} // namespace room
