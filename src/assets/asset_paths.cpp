#include "asset_paths.h"

namespace assets {

AssetPaths assetPaths() {
    return assetPathsAt(LOCKROOM_ASSET_DIR);
}

AssetPaths assetPathsAt(const std::filesystem::path& root) {
    return {root, root / "library", root / "art", root / "sounds"};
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
