#pragma once

#include "platform/timeline.h"

#include <vector>

namespace assets {

// What only the whole library can tell: every class placed is defined, and no class
// contains itself, directly or through others (building it would never end).
// Throws AssetError naming the file and clip at fault.
void checkReferences(const std::vector<engine::ClipClassData>& classes);

} // namespace assets
