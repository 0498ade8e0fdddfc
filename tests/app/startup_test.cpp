/*
 * Checks how the game starts from its asset folder: what a good library yields, what a broken one
 * is refused with, and when the compiled library is accepted in place of the XML. Each test works
 * on its own temporary copy, which SetUp builds and TearDown deletes, so a test can edit or remove
 * library files freely. The tests break a file first, then start the game on the copy's paths and
 * compare the exact text written to the error stream, or look at whether a library came back at
 * all.
 */
#include "game/start_up.h"

#include "assets/asset_paths.h"
#include "shell/app_root.h"
#include "shell/game_shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A copy of the game's asset folder whose library files can be broken one by one.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        auto name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test name keep tests that run side by side out of each other's
        // folders. A folder left over under the same name is cleared first.
        root = fs::temp_directory_path() / ("lockroom_start_" + std::to_string(::getpid()) + name);
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(assets::assetPaths().library, root / "library");
        // The art is only linked, so a test must not write below it: that would change the real
        // files. remove_all deletes the link and does not follow it.
        fs::create_directory_symlink(assets::assetPaths().art, root / "art");
    }
    void TearDown() override { fs::remove_all(root); }

    assets::AssetPaths paths() const { return assets::assetPathsAt(root); }
    // Changes the first occurrence only. A failed ASSERT_NE leaves just this helper, with the file
    // untouched, and the calling test runs on.
    void replace(const std::string& file, const std::string& from, const std::string& to) {
        fs::path p = root / "library" / file;
        std::stringstream text;
        text << std::ifstream(p).rdbuf();
        std::string s = text.str();
        size_t at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << file;
        s.replace(at, from.size(), to);
        std::ofstream(p) << s;
    }
    // What a refused start says, or "started" when it did not refuse.
    std::string refusal() {
        std::ostringstream err;
        auto library = game::startUp(paths(), "lockroom", err);
        return library ? "started" : err.str();
    }

    fs::path root;
};

TEST_F(StartUp, TheCheckedInLibraryStartsWithTheGameClassesRegistered) {
    std::ostringstream err;
    auto library = game::startUp(paths(), "lockroom", err);
    ASSERT_TRUE(library.has_value()) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(library->createAs<shell::AppRoot>(shell::AppRoot::kClassName), nullptr);
    EXPECT_NE(library->createAs<shell::GameShell>(shell::GameShell::kClassName), nullptr);
}

TEST_F(StartUp, ANameTheGameReliesOnIsRefusedNamingTheFileTheClipAndTheName) {
    replace("shell.xml", R"(name="conBtn")", R"(name="continueBtn")");
    EXPECT_EQ(refusal(), "lockroom: shell.xml: class Symbol30_3: instance \"exitBg.conBtn\": no "
                         "child \"conBtn\" in ExitDialog on frame 1\n");
}

TEST_F(StartUp, WithoutTheRootClassItIsRefusedWithThatAlone) {
    // With no single file to blame, the message names the library folder, so the same text is
    // expected for a renamed root and for an empty folder.
    std::string missing = "lockroom: " + (root / "library").string() +
                          ": clip AppRoot: missing, and the game begins with it\n";
    replace("root.xml", R"(<clip name="AppRoot">)", R"(<clip name="Root">)");
    EXPECT_EQ(refusal(), missing) << "root renamed";
    for (const auto& entry : fs::directory_iterator(root / "library")) {
        fs::remove(entry.path());
    }
    EXPECT_EQ(refusal(), missing) << "an empty library";
}

TEST_F(StartUp, ABrokenFileIsRefusedAsTheLoaderSaysIt) {
    replace("shell.xml", "</library>", "");
    std::string said = refusal();
    // rfind with position 0 matches only at the very beginning, so this is a prefix test; the rest
    // of the parser's message is left open.
    EXPECT_EQ(said.rfind("lockroom: shell.xml: malformed XML", 0), 0u) << said;
}

// What a start that reads the compiled library gets, by what lies beside the XML.
TEST_F(StartUp, TheCompiledLibraryIsTakenOnlyWhileItWasMadeFromTheXmlBesideIt) {
    std::ostringstream err;
    auto checked = game::startUp(paths(), "lockroom", err);
    ASSERT_TRUE(checked.has_value()) << err.str();
    const std::string compiled = game::compileStartUp(*checked, paths());
    auto write = [&](const std::string& bytes) {
        std::ofstream(paths().compiledLibrary, std::ios::binary) << bytes;
    };

    EXPECT_FALSE(game::compiledStartUp(paths()).has_value()) << "none there";

    write(compiled);
    auto taken = game::compiledStartUp(paths());
    ASSERT_TRUE(taken.has_value()) << "made from this XML";
    EXPECT_EQ(taken->classNames(), checked->classNames());
    EXPECT_NE(taken->createAs<shell::AppRoot>(shell::AppRoot::kClassName), nullptr)
        << "the game classes are registered";

    // Opening the stream truncates the file, so the first half replaces the whole library instead
    // of being appended to it.
    write(compiled.substr(0, compiled.size() / 2));
    EXPECT_FALSE(game::compiledStartUp(paths()).has_value()) << "cut short";

    // The full bytes go back first, so that the changed XML is the only reason left for turning
    // the compiled library down.
    write(compiled);
    replace("shell.xml", R"(name="conBtn")", R"(name="continueBtn")");
    EXPECT_FALSE(game::compiledStartUp(paths()).has_value())
        << "the XML changed since: the start reads it, and refuses it";
}

} // namespace
