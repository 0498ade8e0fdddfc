/*
 * Locates the fixture folder through LOCKROOM_ASSET_FIXTURES, which must be defined beforehand,
 * and the art folder inside it.
 */
#pragma once

#include "assets/library_loader.h"

#include <filesystem>

namespace assets::testing {

inline std::filesystem::path fixtures() {
    return LOCKROOM_ASSET_FIXTURES;
}
inline ArtFolder fixtureArt() {
    return ArtFolder{fixtures() / "art"};
}

} // namespace assets::testing
