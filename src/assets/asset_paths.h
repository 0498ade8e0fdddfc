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

// The folders below the asset folder that the build names (LOCKROOM_ASSET_DIR).
AssetPaths assetPaths();
AssetPaths assetPathsAt(const std::filesystem::path& root);

// Ids from asset files end up in file paths, so they must stay one plain file name:
// letters, digits, '_', '-' and inner dots, never "..", a slash or a leading dot.
bool isSafeAssetId(std::string_view id);

} // namespace assets
