#include "assets/asset_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace assets {
namespace {

TEST(FindAssets, AnInstalledProgramFindsTheAssetsBesideItWhereverItWasPut) {
    fs::path prefix = fs::temp_directory_path() / ("lockroom_prefix_" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    fs::path bin = prefix / "bin";
    fs::create_directories(bin);
    fs::path installed = (bin / kInstalledAssetDir).lexically_normal();

    EXPECT_EQ(findAssets(bin).library, assetPaths().library)
        << "without installed assets: those of the source tree";
    fs::create_directories(installed / "library");
    AssetPaths found = findAssets(bin);
    EXPECT_EQ(found.library, installed / "library");
    EXPECT_EQ(found.art, installed / "art");
    EXPECT_EQ(found.sounds, installed / "sounds");
    EXPECT_EQ(findAssets("").library, assetPaths().library)
        << "when the program's folder is unknown";
    fs::remove_all(prefix);
}

} // namespace
} // namespace assets
