#pragma once

#include "game/game_classes.h"

#include <vector>

namespace game {

// The game classes of the scene, each with what it needs of the library.
std::vector<game::GameClass> sceneClasses();

} // namespace game
