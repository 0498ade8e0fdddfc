#pragma once

#include <filesystem>
#include <string_view>

namespace assets {

struct AssetPaths {
    std::filesystem::path root;
    std::filesystem::path library; // *.xml clip classes
    std::filesystem::path art;     // <artId>.svg pictures
    std::filesystem::path sounds;
};

// The asset folder of the source tree (LOCKROOM_ASSET_DIR), which the build tree and the
// tests use.
AssetPaths assetPaths();
AssetPaths assetPathsAt(const std::filesystem::path& root);

// Where an installed program finds its assets, relative to the folder it lies in.
extern const char* const kInstalledAssetDir;
// The assets of a program that lies in `programDir`: the installed ones beside it when
// they are there, else those of the source tree, so that a program run from the build
// tree finds them too.
AssetPaths findAssets(const std::filesystem::path& programDir);

// Ids from asset files end up in file paths, so they must stay one plain file name:
// letters, digits, '_', '-' and inner dots, never "..", a slash or a leading dot.
bool isSafeAssetId(std::string_view id);

} // namespace assets
