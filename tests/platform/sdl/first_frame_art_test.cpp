/*
 * Checks that pictures rasterised from SVG for a first frame are kept on disk and used again only
 * while they match their source. The fixture's red.svg shows red, and tests keep a green picture
 * in its place through ArtOnDisk, so the colour tells whether the disk or the SVG was used. A
 * picture is matched by name, size and SVG text, and by the SDL_image file recorded beside it. One
 * test goes through whole runs on an OffscreenCanvas; the others call ArtOnDisk directly.
 */
#include "platform/leaves.h"
#include "platform/sdl/render_art_disk.h"
#include "platform/sdl/screenshot.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

using namespace engine;
using engine::sdl::ArtOnDisk;
using engine::sdl::OffscreenCanvas;
using engine::sdl::SurfacePtr;

namespace {

namespace fs = std::filesystem;

class FirstFrameArt : public ::testing::Test {
protected:
    void SetUp() override {
        auto name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir =
            fs::temp_directory_path() / ("lockroom_first_frame_" + std::to_string(getpid()) + name);
        fs::create_directories(dir / "art");
        fs::copy_file(fs::path(LOCKROOM_SDL_FIXTURES) / "red.svg", dir / "art" / "red.svg");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path kept() const { return dir / "kept"; }
    // Read anew at each call, so it gives the text as it stands after a test has changed the file.
    std::string svg() const {
        std::ifstream in(dir / "art" / "red.svg", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // One run of a program whose first frame shows the red square: the colour it showed.
    uint32_t firstFrameColour() {
        // Harness, stage and canvas are made afresh for each run, so that what one run hands to
        // the next lies in kept().
        testkit::Harness h(10, 10);
        h.stage().addChild(std::make_shared<Art>("red", 10, 10));
        OffscreenCanvas canvas(10, 10, dir / "art");
        canvas.renderer().art().keepFirstFrameIn(std::make_shared<ArtOnDisk>(kept()));
        // Pictures are fetched or made here, ahead of draw(). The count below has to be 0 even in
        // the first run, which finds nothing kept, so it stands for work left to the drawing.
        canvas.renderer().prepareShown(h.stage());
        canvas.draw(h.stage());
        EXPECT_EQ(canvas.renderer().artRasterisations(), 0u) << "the frame waited for a picture";
        // The mask drops the alpha byte and leaves 0xRRGGBB.
        return canvas.pixel(5, 5) & 0xFFFFFF;
    }

    fs::path dir;
};

SurfacePtr green(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, 0xFF00FF00);
    return s;
}

TEST_F(FirstFrameArt, ThePicturesOfAFirstFrameAreTakenFromDiskOnlyWhenMadeFromTheSameSvg) {
    EXPECT_EQ(firstFrameColour(), 0xFF0000u);
    EXPECT_TRUE(fs::exists(kept() / ArtOnDisk::fileName("red", 10, 10)))
        << "the first run keeps what it made";

    // A picture kept for the same SVG text is shown as kept, without rasterising.
    ArtOnDisk(kept()).write("red", svg(), green(10, 10).get());
    EXPECT_EQ(firstFrameColour(), 0x00FF00u);

    // The art changed since: the picture kept is stale, and made again.
    std::ofstream(dir / "art" / "red.svg", std::ios::app) << "<!-- changed -->\n";
    EXPECT_EQ(firstFrameColour(), 0xFF0000u);
    EXPECT_EQ(firstFrameColour(), 0xFF0000u) << "and kept as made now";
}

// A start checks the SDL_image file that rasterised the pictures kept without loading it.
TEST_F(FirstFrameArt, AKeptPictureIsTakenOnlyWhileTheSdlImageThatMadeItIsAsItWas) {
    ArtOnDisk(kept()).write("red", svg(), green(10, 10).get());
    EXPECT_TRUE(ArtOnDisk(kept()).read("red", svg(), 10, 10)) << "as it was";

    const fs::path other = dir / "libSDL2_image-other.so";
    std::ofstream(other) << "another build";
    // Only the record changes and the picture's own file stays whole, so the refusal comes from
    // the record. The next write() puts the record right again.
    std::ofstream(kept() / "rasterised-with") << other.string() << "\n";
    EXPECT_FALSE(ArtOnDisk(kept()).read("red", svg(), 10, 10)) << "made by another SDL_image";

    ArtOnDisk(kept()).write("red", svg(), green(10, 10).get());
    EXPECT_TRUE(ArtOnDisk(kept()).read("red", svg(), 10, 10)) << "kept again, by this one";
}

TEST_F(FirstFrameArt, AKeptPictureIsReadOnlyWholeAndAsMade) {
    ArtOnDisk disk(kept());
    const std::string text = svg();
    const fs::path file = kept() / ArtOnDisk::fileName("red", 10, 10);
    // Written whole again before each case, so that the damage of one case cannot be what makes
    // the next one fail.
    auto keepGreen = [&] { disk.write("red", text, green(10, 10).get()); };
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string svg;
        int w, h;
    };
    // The first two cases change the length by one byte. Opening with in and out does not
    // truncate, so "?" replaces just the first byte and the length stays right. The last two leave
    // the file alone and change what is asked for.
    const Case cases[] = {
        {"cut short", [&] { fs::resize_file(file, fs::file_size(file) - 1); }, text, 10, 10},
        {"longer than it says", [&] { std::ofstream(file, std::ios::app) << "x"; }, text, 10, 10},
        {"not a kept picture", [&] { std::ofstream(file, std::ios::in | std::ios::out) << "?"; },
         text, 10, 10},
        {"made from another SVG", [] {}, text + " ", 10, 10},
        {"asked for at another size", [] {}, text, 10, 12},
    };
    keepGreen();
    SurfacePtr whole = disk.read("red", text, 10, 10);
    ASSERT_TRUE(whole);
    // Index 55 is row 5, column 5 of a picture 10 pixels wide.
    EXPECT_EQ(static_cast<const uint32_t*>(whole->pixels)[55], 0xFF00FF00u);
    for (const Case& c : cases) {
        keepGreen();
        c.damage();
        EXPECT_FALSE(disk.read("red", c.svg, c.w, c.h)) << c.what;
    }
}

TEST_F(FirstFrameArt, PicturesReadAheadAreTakenOnlyWhileTheirSvgStaysTheSame) {
    ArtOnDisk disk(kept());
    const std::string text = svg();
    disk.write("red", text, green(10, 10).get());
    disk.write("red", text, green(20, 20).get());
    // A file name whose size cannot be read must not upset readAhead().
    std::ofstream(kept() / "red.7x.pixels") << "a name of no size";
    disk.readAhead(dir / "art");
    fs::remove_all(kept()); // from now on only what was read ahead is there
    EXPECT_TRUE(disk.hasReadAhead("red", 10, 10));
    EXPECT_FALSE(disk.hasReadAhead("red", 10, 12)) << "no picture of that size was kept";

    SurfacePtr ahead = disk.read("red", text, 10, 10);
    ASSERT_TRUE(ahead) << "read ahead";
    EXPECT_EQ(static_cast<const uint32_t*>(ahead->pixels)[0], 0xFF00FF00u);
    // read() gives the picture away, and with the folder gone there is nothing to fall back on.
    EXPECT_FALSE(disk.read("red", text, 10, 10)) << "taken once";
    EXPECT_FALSE(disk.hasReadAhead("red", 10, 10));
    // The 20 by 20 picture has not been taken yet, so what refuses it is the changed text.
    EXPECT_FALSE(disk.read("red", text + "<!-- changed -->", 20, 20))
        << "the SVG changed after the picture was read ahead";
}

TEST_F(FirstFrameArt, TheFolderHoldsOneFirstFrame) {
    ArtOnDisk disk(kept());
    disk.write("red", svg(), green(10, 10).get());
    disk.write("red", svg(), green(20, 20).get());
    disk.write("dot", "<svg/>", green(4, 4).get());
    std::ofstream(kept() / "notes.txt") << "not ours";
    // Takes the names to keep. The pictures of red at 10 by 10 and of dot go, while files that are
    // not pictures stay.
    disk.keepOnly({ArtOnDisk::fileName("red", 20, 20)});
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(kept())) {
        left.insert(entry.path().filename().string());
    }
    // Beside it, the file that names the SDL_image the picture was rasterised with.
    EXPECT_EQ(left, (std::set<std::string>{ArtOnDisk::fileName("red", 20, 20), "rasterised-with",
                                           "notes.txt"}));
}

} // namespace
