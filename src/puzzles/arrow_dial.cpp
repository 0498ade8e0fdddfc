/*
 * Runs a lock of four dials that turn when tapped. A tap plays one turn of a dial from its start
 * label; scripts on the turn's frames hold the input, give it back, then stop the dial and ask its
 * parent lock to test the combination. The test needs the clue seen and each dial on its own
 * label, and solving leads to the next view.
 */
#include "arrow_dial.h"

#include "services/scene_services.h"
#include "state/game_state.h"

#include <string>

namespace puzzles {

using engine::DisplayObject;
using engine::EventType;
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
                lock->checkSolved();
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
        // On a return after the solution the dials stay unarmed and the next view is shown at
        // once.
        if (st->arrowLockSolved) {
            if (SceneServices* s = SceneServices::of(this)) {
                s->showView(kNextView);
            }
            return;
        }
        for (std::string_view name : kDials) {
            if (auto* dial = mechanism_.arm<ArrowDial>(name, EventType::Tap,
                                                       [this](ArrowDial& d) { onDialTapped(d); })) {
                dial->nextTurn = 1;
            }
        }
    });
}

void ArrowDialLock::onDialTapped(ArrowDial& dial) {
    if (SceneServices* s = SceneServices::of(this)) {
        s->playEffect("change");
    }
    dial.gotoAndPlay(ArrowDial::kTurns[dial.nextTurn - 1].start);
    // Counts 1 to 8 and round again: after turn 8, 8 % 8 + 1 gives 1.
    dial.nextTurn = dial.nextTurn % ArrowDial::kTurnCount + 1;
    checkSolved();
}

bool ArrowDialLock::isSolved() {
    const state::GameState* st = services::gameStateOf(this);
    if (!st || !st->arrowClueSeen) {
        return false;
    }
    for (int i = 0; i < kDialCount; ++i) {
        auto* dial = childAs<engine::Clip>(kDials[i]);
        // The label tells a full circle from the start: d1 must rest on b8, after eight taps,
        // while frame 1 comes before the first label and does not match.
        if (!dial || dial->currentLabel() != kCombination[i]) {
            return false;
        }
    }
    return true;
}

void ArrowDialLock::checkSolved() {
    // solve runs only on a right combination, and the box is hidden only if solve returns true.
    if (!isSolved() ||
        !mechanism_.solve(kSolved, [](SceneServices& s) { s.showView(kNextView); })) {
        return;
    }
    // The box stays held, out of sight, until fixture 7 of the next view takes it.
    if (SceneServices* s = SceneServices::of(this)) {
        if (DisplayObject* box = s->slot("Arrowbox1")) {
            box->setVisible(false);
        }
    }
}

} // namespace puzzles
