#pragma once

#include "assets/asset_paths.h"
#include "platform/library.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The exit status of a program that refuses to start on broken assets.
inline constexpr int kRefusedStatus = 2;

// What keeps `library` from playing the game, one line per fault, each naming the file,
// the clip and the name that is missing; empty when it can play. Without the root class
// nothing else is looked at: nothing of the game would ever be built.
std::vector<std::string> checkGameLibrary(const engine::ClipLibrary& library,
                                          const std::filesystem::path& libraryDir);

// The game's library read from `paths`, checked, with the game classes registered; or,
// when anything is broken, nothing, after saying why on `err`, each line starting with
// "<program>: ". The program then exits with kRefusedStatus.
std::optional<engine::ClipLibrary> startUp(const assets::AssetPaths& paths,
                                           std::string_view program, std::ostream& err);

// The library compiled when the data was built (paths.compiledLibrary), with the game classes
// registered, when it was made from the XML beside it: that XML was read and checked then, by
// startUp. Else nothing (none there, another library's, damaged), and the program reads the
// XML with startUp, which says what is wrong with it. A tenth of startUp's time.
std::optional<engine::ClipLibrary> compiledStartUp(const assets::AssetPaths& paths);

// The compiled form of `library`, read from `paths` by startUp, for compiledStartUp.
std::string compileStartUp(const engine::ClipLibrary& library, const assets::AssetPaths& paths);

} // namespace game
