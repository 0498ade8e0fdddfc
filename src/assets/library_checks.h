#pragma once

#include "platform/timeline.h"

#include <vector>

namespace assets {

// Classes placing classes may nest this deep and no deeper (the game's own nest fewer than
// 10 deep): every instance builds its children as it is made, so a chain of thousands
// would run the program out of stack.
inline constexpr int kMostNesting = 32;

// What only the whole library can tell: every class placed is defined, no class contains
// itself, directly or through others (building it would never end), and no chain of
// classes nests past kMostNesting. Throws AssetError naming the file and clip at fault.
void checkReferences(const std::vector<engine::ClipClassData>& classes);

} // namespace assets
