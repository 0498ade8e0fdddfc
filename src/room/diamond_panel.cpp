#include "diamond_panel.h"

#include "scene/pickup.h"
#include "state/my_var.h"

namespace room {

using state::MyVar;

DiamondPanel::DiamondPanel() {
    addFrameScript(1, [this] {
        stop();
        if (MyVar::diomand_hit) {
            gotoAndStop(2);
        }
    });
    addFrameScript(2, [this] { stop(); });
}

KeyHolder::KeyHolder() {
    addFrameScript(1, [this] {
        stop();
        if (MyVar::dio_p) {
            gotoAndStop(kSolved);
        }
        if (MyVar::ppp) {
            gotoAndStop(kKeyShown);
        }
    });
    addFrameScript(kKeyShown, [this] {
        stop();
        scene::armPickup(*this, "key");
    });
    addFrameScript(kSolved, [this] { stop(); });
}

KeyHolderTwin::KeyHolderTwin() {
    addFrameScript(1, [this] {
        stop();
        if (MyVar::dio_p) {
            gotoAndStop(2);
        }
    });
    addFrameScript(2, [this] {
        stop();
        if (engine::DisplayObject* key = child("key"); key && MyVar::key_Taken) {
            key->setVisible(false);
        }
    });
}

} // namespace room
