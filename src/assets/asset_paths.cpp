#include "asset_paths.h"

namespace assets {

AssetPaths assetPaths() {
    return assetPathsAt(LOCKROOM_ASSET_DIR);
}

AssetPaths assetPathsAt(const std::filesystem::path& root) {
    return {root, root / "library", root / "art", root / "sounds"};
}

const char* const kInstalledAssetDir = LOCKROOM_INSTALLED_ASSET_DIR;

AssetPaths findAssets(const std::filesystem::path& programDir) {
    if (!programDir.empty()) {
        std::filesystem::path installed = (programDir / kInstalledAssetDir).lexically_normal();
        std::error_code ec;
        if (std::filesystem::is_directory(installed / "library", ec)) {
            return assetPathsAt(installed);
        }
    }
    return assetPaths();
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
