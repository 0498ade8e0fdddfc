/*
 * Runs the colour dials of a lock set in a hinged fixture. Once idle has armed them, a tap plays a
 * dial's next step, and scripts on the step's frames hold the input, give it back, stop the dial
 * and have the lock compare the dials' labels with the solution. If they match and the clue has
 * been seen, the mechanism runs the opening; on a lock already solved the dials are set straight
 * to the solution.
 */
#include "colour_dial.h"

#include "platform/stage.h"
#include "services/scene_services.h"
#include "state/game_state.h"

#include <string>

namespace puzzles {

using engine::EventType;
using services::SceneServices;

ColourDial::ColourDial() {
    addFrameScript(1, [this] { stop(); });
    for (const Step& s : kStepFrames) {
        // A step whose rest is 0 gets none of the three scripts below; the script on the last
        // frame returns the dial to frame 1.
        if (!s.rest) {
            continue;
        }
        addFrameScript(s.start, [this] {
            if (SceneServices* scene = SceneServices::of(this)) {
                scene->lockInput();
            }
        });
        addFrameScript(s.release, [this] {
            if (SceneServices* scene = SceneServices::of(this)) {
                scene->unlockInput();
            }
        });
        addFrameScript(s.rest, [this] {
            stop();
            if (auto* lock = dynamic_cast<ColourDialLock*>(parent())) {
                lock->checkSolved();
            }
        });
    }
    addFrameScript(kFrames, [this] { gotoAndStop(1); });
}

ColourDialLock::ColourDialLock(const room::HingedFixture& row) : HingedFixtureClip(row) {
    for (int frame : {row.frames.a2, row.frames.a4, row.frames.a5}) {
        addFrameScript(frame, [this] { showSolutionIfSolved(); });
    }
}

void ColourDialLock::showSolutionIfSolved() {
    state::GameState* st = services::gameStateOf(this);
    if (!st || !(st->*kSolved.flag)) {
        return;
    }
    // kDials and kSolution are read by the same index, so their orders must agree.
    for (size_t i = 0; i < std::size(kDials); ++i) {
        if (auto* d = childAs<ColourDial>(kDials[i])) {
            d->gotoAndStop(kSolution[i]);
        }
    }
}

void ColourDialLock::idle() {
    for (const char* name : kDials) {
        if (auto* dial = mechanism_.arm<ColourDial>(name, EventType::Tap,
                                                    [this](ColourDial& d) { onDialTapped(d); })) {
            // 0 stands for no step taken yet, so the next tap plays b1.
            dial->lastStep = 0;
        }
    }
}

void ColourDialLock::onDialTapped(ColourDial& dial) {
    if (SceneServices* s = SceneServices::of(this)) {
        s->playEffect("change", SceneServices::Volume::EffectsSlider);
    }
    // Runs from 1 to kSteps and round again: 0 becomes 1, and so does kSteps.
    dial.lastStep = dial.lastStep % ColourDial::kSteps + 1;
    dial.gotoAndPlay("b" + std::to_string(dial.lastStep));
    checkSolved();
}

bool ColourDialLock::isSolved() {
    state::GameState* st = services::gameStateOf(this);
    if (!st || !st->switchClueSeen) {
        return false;
    }
    for (size_t i = 0; i < std::size(kDials); ++i) {
        auto* d = childAs<ColourDial>(kDials[i]);
        if (!d || d->currentLabel() != kSolution[i]) {
            return false;
        }
    }
    return true;
}

void ColourDialLock::checkSolved() {
    // A dial shown at rest on a lock already solved opens nothing again.
    state::GameState* st = services::gameStateOf(this);
    if (st && (st->*kSolved.flag)) {
        return;
    }
    if (isSolved()) {
        mechanism_.solve(kSolved, [this](SceneServices&) { open(); });
    }
}

} // namespace puzzles
