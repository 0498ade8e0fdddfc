/*
 * Checks which data folder findAssets picks for a program, using throwaway directory trees. The
 * fixture deletes its prefix before and after a test; in between, the test builds program and data
 * folders there, calls findAssets and compares the paths it returns. makeData creates just the
 * library subfolder, so the art, sounds, fonts and icon paths are compared without existing on
 * disk.
 */
#include "assets/asset_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace assets {
namespace {

class FindAssets : public ::testing::Test {
protected:
    void SetUp() override { fs::remove_all(prefix); }
    void TearDown() override { fs::remove_all(prefix); }
    void makeData(const fs::path& root) { fs::create_directories(root / "library"); }

    // The process id keeps test processes that run side by side from deleting each other's trees.
    fs::path prefix = fs::temp_directory_path() / ("lockroom_prefix_" + std::to_string(::getpid()));
};

TEST_F(FindAssets, AnInstalledProgramFindsItsDataWhereverThePrefixWasPut) {
    struct Layout {
        const char* programDir;
        const char* fromProgram;
    };
    for (Layout l : {Layout{"bin", "../share/lockroom"}, Layout{"games", "../share/games/lockroom"},
                     Layout{"libexec/lockroom", "../../share/lockroom"}}) {
        fs::path dir = prefix / l.programDir;
        // For libexec/lockroom the two ".." steps give prefix/share/lockroom. Paths compare part
        // by part, so ".." must be gone from the expected path.
        fs::path data = (dir / l.fromProgram).lexically_normal();
        makeData(data);
        AssetPaths found = findAssets(dir, l.fromProgram);
        EXPECT_EQ(found.library, data / "library") << l.programDir;
        EXPECT_EQ(found.art, data / "art");
        EXPECT_EQ(found.sounds, data / "sounds");
        EXPECT_EQ(found.fonts, data / "fonts");
        EXPECT_EQ(found.icon, data / "icon" / "lockroom.svg");
        fs::remove_all(prefix);
    }
}

TEST_F(FindAssets, AProgramWithItsDataBesideItFindsThatButTheInstalledDataComesFirst) {
    fs::path dir = prefix / "build";
    makeData(dir / "share" / "lockroom");
    EXPECT_EQ(findAssets(dir, "../share/lockroom").root, dir / "share" / "lockroom")
        << "as in the build tree";
    // The data beside the program is still there, so this answer shows which place wins.
    makeData(prefix / "share" / "lockroom");
    EXPECT_EQ(findAssets(dir, "../share/lockroom").root, prefix / "share" / "lockroom");
}

TEST_F(FindAssets, ALoneProgramNamesItsMissingDataAndNeverFallsBackOnTheSourceTree) {
    fs::path dir = prefix / "games";
    fs::create_directories(dir);
    AssetPaths found = findAssets(dir, "../share/games/lockroom");
    EXPECT_EQ(found.library, prefix / "share" / "games" / "lockroom" / "library");
    EXPECT_NE(found.library, assetPaths().library);
}

} // namespace
} // namespace assets
