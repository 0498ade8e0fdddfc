#pragma once

#include "platform/library.h"

#include <filesystem>
#include <string>

namespace game {

// docs/names.md: from every name that the art, the library and the scripts use (the game
// state's text names, clip classes, instance names, frame labels, pictures, sounds) to the
// code that owns it. Made from the tables of the game and an index of the source tree, so
// that it stays true; `./dev library` writes it and a test holds the checked-in file to it.
// `library` is the game's library with the game classes registered.
std::string namesDoc(const engine::ClipLibrary& library, const std::filesystem::path& srcDir);

} // namespace game
