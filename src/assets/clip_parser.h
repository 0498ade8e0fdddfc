#pragma once

#include "art_catalogue.h"
#include "library_loader.h"

#include <vector>

namespace assets {

// The clip classes of one library file, each validated on its own. What refers across
// classes (unknown classes, a class inside itself) is checked once every file is read.
std::vector<engine::ClipClassData> parseLibraryFile(const XmlSource& source, ArtCatalogue& art);

} // namespace assets
