/*
 * Builds the paths of the game's data from one root folder, picks the root to use, and vets the
 * ids that become file names.
 */
#include "asset_paths.h"

namespace assets {

AssetPaths assetPaths() {
    AssetPaths paths = assetPathsAt(LOCKROOM_ASSET_DIR);
    paths.fonts = LOCKROOM_FONT_DIR;
    return paths;
}

AssetPaths assetPathsAt(const std::filesystem::path& root) {
    // The values are assigned by position, so their order must match the fields of AssetPaths.
    return {root,
            root / "library",
            root / "library.bin",
            root / "art",
            root / "sounds",
            root / "fonts",
            root / "icon" / "lockroom.svg"};
}

AssetPaths findAssets(const std::filesystem::path& programDir,
                      const std::filesystem::path& installedData) {
    std::filesystem::path installed = (programDir / installedData).lexically_normal();
    for (const std::filesystem::path& root : {installed, programDir / kDataBesideProgram}) {
        std::error_code ec;
        // With an error_code, a folder that is absent or cannot be examined gives false instead of
        // an exception, so the search goes on to the next root.
        if (std::filesystem::is_directory(root / "library", ec)) {
            return assetPathsAt(root);
        }
    }
    return assetPathsAt(installed);
}

bool isSafeAssetId(std::string_view id) {
    if (id.empty() || id.front() == '.' || id.find("..") != std::string_view::npos) {
        return false;
    }
    for (char c : id) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

} // namespace assets
