#pragma once

#include "shell/game_classes.h"

#include <vector>

namespace scene {

// The game classes of the scene, each with what it needs of the library.
std::vector<shell::GameClass> sceneClasses();

} // namespace scene
