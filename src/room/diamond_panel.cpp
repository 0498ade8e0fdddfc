/*
 * Picks the frame that fits the game state whenever frame 1 runs: panel open, ring solved, key on
 * offer. The clips remember nothing themselves, so the flags alone decide what a new showing looks
 * like. Without a game state they stay at frame 1.
 */
#include "diamond_panel.h"

#include "services/scene_services.h"
#include "state/game_state.h"

namespace room {

using services::SceneServices;
using state::GameState;

DiamondPanel::DiamondPanel() {
    addFrameScript(1, [this] {
        stop();
        if (GameState* st = services::gameStateOf(this); st && st->allDiamondsPlaced) {
            gotoAndStop(2);
        }
    });
    addFrameScript(2, [this] { stop(); });
}

KeyHolder::KeyHolder() {
    addFrameScript(1, [this] {
        stop();
        GameState* st = services::gameStateOf(this);
        if (!st) {
            return;
        }
        if (st->colourRingSolved) {
            gotoAndStop(kSolved);
        }
        // Must stay after the check above: with both flags set the clip is sent to frame 3 and
        // then on to frame 2, where the pickup of the key is armed.
        if (st->keyHolderUncovered) {
            gotoAndStop(kKeyShown);
        }
    });
    addFrameScript(kKeyShown, [this] {
        stop();
        if (SceneServices* s = SceneServices::of(this)) {
            s->armPickup(*this, kKey);
        }
    });
    addFrameScript(kSolved, [this] { stop(); });
}

KeyHolderTwin::KeyHolderTwin() {
    addFrameScript(1, [this] {
        stop();
        if (GameState* st = services::gameStateOf(this); st && st->colourRingSolved) {
            gotoAndStop(2);
        }
    });
    addFrameScript(2, [this] {
        stop();
        GameState* st = services::gameStateOf(this);
        if (engine::DisplayObject* key = child(KeyHolder::kKey); key && st && st->keyTaken) {
            key->setVisible(false);
        }
    });
}

} // namespace room
