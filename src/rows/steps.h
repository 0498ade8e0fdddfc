#pragma once

#include "state/game_state.h"

#include <array>
#include <string_view>
#include <vector>

namespace rows {

// One step of the way out of the room: what must have happened before it can be done, the
// flag that says it is done, and three hints for a player who stands at it: where to look,
// what to notice there, and what to do.
struct Step {
    std::vector<state::Flag> needs;
    state::Flag done;
    std::array<std::string_view, 3> hints;
};

// The room's progress as steps, in the order of one way through the game. A hint is for the
// first step that can be done and is not; a lock's step needs its clue seen in this game, so
// a player who knows the answer from before is sent to the clue first.
const std::vector<Step>& steps();

// The step a player stands at, or nullptr when there is none left.
const Step* stepAt(const state::GameState& st);
const Step* stepDoneBy(state::Flag done);
int stepIndex(const Step& step);

} // namespace rows
