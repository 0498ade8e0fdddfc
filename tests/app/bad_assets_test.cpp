#include "support/game_fixture.h"

#include "assets/asset_paths.h"
#include "game/start_up.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/platform_init.h"
#include "platform/sdl/render_text_cache.h"
#include "platform/sdl/screenshot.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

enum class Damage { Truncated, Emptied, Huge, Garbage };

const char* nameOf(Damage d) {
    switch (d) {
    case Damage::Truncated:
        return "Truncated";
    case Damage::Emptied:
        return "Emptied";
    case Damage::Huge:
        return "Huge";
    case Damage::Garbage:
        return "Garbage";
    }
    return "";
}

std::string readAll(const fs::path& p) {
    std::stringstream s;
    s << std::ifstream(p, std::ios::binary).rdbuf();
    return s.str();
}

// The file as it comes out damaged.
std::string damaged(const std::string& good, Damage d) {
    switch (d) {
    case Damage::Truncated:
        return good.substr(0, good.size() / 2);
    case Damage::Emptied:
        return "";
    case Damage::Huge: {
        // It starts as the real file and goes on far too long.
        std::string out;
        while (out.size() < (size_t(4) << 20)) {
            out += good;
        }
        return out;
    }
    case Damage::Garbage: {
        std::mt19937 rng(static_cast<uint32_t>(good.size()));
        std::string out(std::max<size_t>(good.size(), 64), '\0');
        for (char& c : out) {
            c = static_cast<char>(rng());
        }
        return out;
    }
    }
    return good;
}

// A copy of the game's asset folder, made of links to the real files.
class AssetsCopy : public ::testing::Test {
protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        root = fs::temp_directory_path() / ("lockroom_bad_" + std::to_string(::getpid()) + name);
        fs::remove_all(root);
        const assets::AssetPaths real = assets::assetPaths();
        for (const fs::path& dir : {real.library, real.art, real.sounds}) {
            fs::create_directories(root / dir.filename());
            for (const auto& entry : fs::directory_iterator(dir)) {
                fs::create_symlink(entry.path(), root / dir.filename() / entry.path().filename());
            }
        }
    }
    void TearDown() override { fs::remove_all(root); }

    assets::AssetPaths paths() const { return assets::assetPathsAt(root); }
    std::vector<fs::path> filesIn(const char* dir) const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(root / dir)) {
            out.push_back(entry.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The real file behind `file`, copied in its place and made `bytes` long.
    void swapForACopyOf(const fs::path& file, std::uintmax_t bytes) {
        fs::path real = fs::read_symlink(file);
        fs::remove(file);
        fs::copy_file(real, file);
        fs::resize_file(file, bytes);
    }
    // Whether a clip of the library places this picture.
    bool placed(const std::string& artId) const {
        std::string ref = "src=\"" + artId + "\"";
        for (const fs::path& xml : filesIn("library")) {
            if (readAll(xml).find(ref) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // What the game says on standard error while it starts with its real sounds and plays
    // `soundClass` once; nothing is said where there is no audio device to play on.
    std::string saidWhilePlaying(engine::ClipLibrary& lib, const std::string& soundClass) {
        ::testing::internal::CaptureStderr();
        {
            engine::sdl::MixerAudio audio(paths().sounds);
            engine::Ports ports;
            ports.audio = &audio;
            engine::testkit::Harness h(ports, 800, 480);
            {
                shell::Game game(h.stage(), lib);
                h.advance(300);
                audio.play(soundClass, 0, 0);
                EXPECT_TRUE(h.tap("gameAll.playbtn").ok) << "the game plays on without it";
                h.advance(300);
            }
            h.advance(0);
        }
        return ::testing::internal::GetCapturedStderr();
    }
    static bool anAudioDevice() {
        engine::sdl::MixerAudio audio(assets::assetPaths().sounds);
        return audio.deviceOpen();
    }

    fs::path root;
};

// The copy, in which one file at a time is swapped for a damaged copy.
class BadAssets : public AssetsCopy, public ::testing::WithParamInterface<Damage> {
protected:
    // Runs `check` with `file` damaged, then puts the real one back.
    template <class Check> void withDamaged(const fs::path& file, Check check) {
        fs::path real = fs::read_symlink(file);
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << damaged(readAll(real), GetParam());
        check();
        fs::remove(file);
        fs::create_symlink(real, file);
    }
};

std::string damageName(const ::testing::TestParamInfo<Damage>& info) {
    return nameOf(info.param);
}

const auto kDamages =
    ::testing::Values(Damage::Truncated, Damage::Emptied, Damage::Huge, Damage::Garbage);

class BadLibraryFile : public BadAssets {};

TEST_P(BadLibraryFile, IsRefusedByNameWithTheRefusalStatus) {
    for (const fs::path& file : filesIn("library")) {
        withDamaged(file, [&] {
            std::ostringstream err;
            std::optional<engine::ClipLibrary> lib = game::startUp(paths(), "lockroom", err);
            EXPECT_FALSE(lib) << file.filename() << " was let through";
            EXPECT_NE(err.str().find(file.filename().string()), std::string::npos)
                << "the refusal names " << file.filename() << ": " << err.str();
            EXPECT_EQ(err.str().rfind("lockroom: ", 0), 0u) << err.str();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, BadLibraryFile, kDamages, damageName);

class BadPicture : public BadAssets {};

// A picture that the library places is read at start-up; one that it does not place is
// never read, and the game starts and draws its title without it.
TEST_P(BadPicture, IsRefusedByNameOrNeverRead) {
    for (const fs::path& file : filesIn("art")) {
        withDamaged(file, [&] {
            std::ostringstream err;
            std::optional<engine::ClipLibrary> lib = game::startUp(paths(), "lockroom", err);
            if (placed(file.stem().string()) && !lib) {
                EXPECT_NE(err.str().find(file.filename().string()), std::string::npos)
                    << "the refusal names " << file.filename() << ": " << err.str();
                return;
            }
            ASSERT_TRUE(lib) << err.str();
            engine::testkit::Harness h;
            {
                shell::Game game(h.stage(), *lib);
                h.advance(500);
                auto shot = engine::sdl::renderStageToPng(h.stage(), paths().art,
                                                          (root / "title.png").string());
                EXPECT_TRUE(shot.ok) << shot.error;
            }
            h.advance(0);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, BadPicture, kDamages, damageName);

class BadSound : public BadAssets {};

// The game starts on a damaged sound, plays its music and effects without it, and says
// which file it could not read.
TEST_P(BadSound, StartsAndPlaysWithoutIt) {
    std::optional<engine::ClipLibrary> lib = game::startUp(paths(), "lockroom", std::cerr);
    ASSERT_TRUE(lib);
    for (const fs::path& file : filesIn("sounds")) {
        withDamaged(file, [&] {
            std::string said = saidWhilePlaying(*lib, file.stem().string());
            if (!said.empty()) {
                EXPECT_NE(said.find(file.filename().string()), std::string::npos)
                    << "what was said names " << file.filename() << ": " << said;
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, BadSound, kDamages, damageName);

class BadFont : public BadAssets {};

// Text in a damaged font is drawn as nothing; the rest of the screen is drawn.
TEST_P(BadFont, DrawsNoTextAndNoCrash) {
    ASSERT_TRUE(engine::sdl::initVideoAndFonts());
    engine::sdl::FontFiles real;
    fs::path file = root / "font.ttf";
    std::ofstream(file, std::ios::binary) << damaged(readAll(real.regular), GetParam());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        engine::sdl::TextCache cache(engine::sdl::TextCache::kDefaultBudgetBytes,
                                     engine::sdl::FontFiles{file.string(), file.string()});
        engine::sdl::TextRequest request;
        request.text = "Continue";
        engine::sdl::TextImage image = cache.image(renderer, request);
        if (!cache.font(16, engine::sdl::FontWeight::Regular)) {
            EXPECT_EQ(image.texture, nullptr);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Damages, BadFont, kDamages, damageName);

// Links in the library folder that lead nowhere, or round in a loop, are refusals that name
// the file, as a damaged file is.
TEST_F(AssetsCopy, ALinkInTheLibraryThatLeadsNowhereIsRefusedByName) {
    struct Case {
        const char* what;
        const char* file;
        const char* to;
    };
    for (const Case& c : {Case{"a loop", "loop.xml", "loop.xml"},
                          Case{"a loop through another", "there.xml", "back.xml"},
                          Case{"nowhere", "gone.xml", "missing.xml"}}) {
        fs::path link = root / "library" / c.file;
        fs::create_symlink(c.to, link);
        if (std::string(c.to) == "back.xml") {
            fs::create_symlink(c.file, root / "library" / c.to);
        }
        std::ostringstream err;
        std::optional<engine::ClipLibrary> lib;
        EXPECT_NO_THROW(lib = game::startUp(paths(), "lockroom", err)) << c.what;
        EXPECT_FALSE(lib) << c.what;
        EXPECT_EQ(err.str().rfind("lockroom: ", 0), 0u) << c.what << ": " << err.str();
        const bool named = err.str().find(c.file) != std::string::npos ||
                           err.str().find(c.to) != std::string::npos;
        EXPECT_TRUE(named) << c.what << ": the refusal names the link: " << err.str();
        fs::remove(link);
        fs::remove(root / "library" / c.to);
    }
}

// Every kind of asset has a size limit far above the game's own files; past it a file is
// refused with a message that says so, before any of it is read.
TEST_F(AssetsCopy, AFilePastTheLimitOfItsKindIsRefusedBeforeItIsRead) {
    const fs::path library = root / "library" / "scene.xml";
    const fs::path picture = root / "art" / "screen_title.svg";
    for (const fs::path& file : {library, picture}) {
        const fs::path real = fs::read_symlink(file);
        swapForACopyOf(file, std::uintmax_t(40) << 20);
        std::ostringstream err;
        EXPECT_FALSE(game::startUp(paths(), "lockroom", err)) << file.filename();
        EXPECT_NE(err.str().find(file.filename().string()), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("bytes, over the most of"), std::string::npos) << err.str();
        fs::remove(file);
        fs::create_symlink(real, file);
    }

    std::optional<engine::ClipLibrary> lib = game::startUp(paths(), "lockroom", std::cerr);
    ASSERT_TRUE(lib);
    for (const char* sound : {"click.wav", "bg.ogg"}) {
        const fs::path file = root / "sounds" / sound;
        swapForACopyOf(file, std::uintmax_t(80) << 20);
        std::string said = saidWhilePlaying(*lib, file.stem().string());
        if (anAudioDevice()) {
            EXPECT_NE(said.find(sound), std::string::npos) << said;
            EXPECT_NE(said.find("bytes, over the most of"), std::string::npos) << said;
        }
    }
}

} // namespace
