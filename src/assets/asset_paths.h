#pragma once

#include <filesystem>
#include <string_view>

namespace assets {

struct AssetPaths {
    std::filesystem::path root;
    std::filesystem::path library; // *.xml clip classes
    // The library compiled from those files when the data was built (compiled_library.h); a
    // data folder may have none.
    std::filesystem::path compiledLibrary;
    std::filesystem::path art; // <artId>.svg pictures
    std::filesystem::path sounds;
    std::filesystem::path fonts; // DejaVu Sans, regular and bold, with their licence
    std::filesystem::path icon;  // the app's icon, for the window
};

// The assets of the source tree (LOCKROOM_ASSET_DIR) with the build tree's copy of the
// fonts (LOCKROOM_FONT_DIR): what the tests and benchmarks use.
AssetPaths assetPaths();
AssetPaths assetPathsAt(const std::filesystem::path& root);

// The build tree lays its data out so beside its programs, as an unpacked folder would.
inline constexpr std::string_view kDataBesideProgram = "share/lockroom";

// The data of a program that lies in `programDir`: the installed folder, `installedData`
// relative to it, or else the one beside it (kDataBesideProgram). When neither holds a
// library, the installed folder all the same, so that the refusal to start names what is
// missing there; a program never falls back on a source or build tree elsewhere.
AssetPaths findAssets(const std::filesystem::path& programDir,
                      const std::filesystem::path& installedData);

// Ids from asset files end up in file paths, so they must stay one plain file name:
// letters, digits, '_', '-' and inner dots, never "..", a slash or a leading dot.
bool isSafeAssetId(std::string_view id);

} // namespace assets
