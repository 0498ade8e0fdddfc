#pragma once

#include "platform/lookahead.h"

namespace game {

// Where the player can go from what the stage shows, as the room's rows say: from a screen of
// the shell, the screens its buttons lead to; from a wall, the walls beside it and the
// close-ups its hotspots open; from a close-up, the wall it returns to. Two taps are what one
// tap leads to from there. The art of those frames is made ahead in that order (see
// engine::artAhead).
std::vector<engine::FrameInReach> artReach(const engine::DisplayObject& root);

} // namespace game
