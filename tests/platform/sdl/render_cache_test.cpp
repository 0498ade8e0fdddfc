/*
 * Checks what the renderer keeps between frames and between runs: art textures, glows, rendered
 * texts, and the text lists and pixels written to files. The tests draw on an OffscreenCanvas or
 * call a cache directly, then compare counters with the pixels read back, so that reuse is shown
 * to give the right picture too. Texts pass from one cache to another through takeFirstTexts, a
 * kept file, TextCache::warm and adopt, in that order. The last tests write a stage to a PNG file
 * and load it again.
 */
#include "platform/leaves.h"
#include "platform/sdl/render_art_cache.h"
#include "platform/sdl/render_art_disk.h"
#include "platform/sdl/render_svg_size.h"
#include "platform/sdl/render_text.h"
#include "platform/sdl/render_text_cache.h"
#include "platform/sdl/screenshot.h"
#include "platform/testing/harness.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

using namespace engine;
using engine::sdl::OffscreenCanvas;

namespace {

// Alpha is masked off, so results compare directly with 0xRRGGBB values.
uint32_t rgbAt(const OffscreenCanvas& c, int x, int y) {
    return c.pixel(x, y) & 0xFFFFFF;
}

// The search goes on one character after each match, so overlapping matches count: "aa" is found
// twice in "aaa". The word must not be empty, as that matches at every position.
size_t occurrences(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++n;
    }
    return n;
}

TEST(ArtCache, ANewSizeIsDrawnFromTheOldTextureAtOnceAndSharpOnceAWorkerMadeIt) {
    testkit::Harness h(100, 80);
    OffscreenCanvas canvas(100, 80, LOCKROOM_SDL_FIXTURES);
    auto* art = static_cast<Art*>(h.stage().addChild(std::make_shared<Art>("halves", 20, 10)));
    auto& r = canvas.renderer();

    canvas.draw(h.stage());
    canvas.draw(h.stage());
    EXPECT_EQ(r.artRasterisations(), 1u) << "drawn twice at one size";
    // None of these changes the 20 × 10 pixels the picture is made at, so the same texture serves.
    art->setPosition(30, 20);
    art->setAlpha(0.5);
    art->setRotation(45);
    canvas.draw(h.stage());
    EXPECT_EQ(r.artRasterisations(), 1u) << "moved, faded and turned: same pixel size";
    EXPECT_FALSE(r.drewStandIns());

    art->setAlpha(1);
    art->setRotation(0);
    art->setPosition(0, 0);
    art->setScale(4); // 80 x 40: the left half green, the right half blue
    canvas.draw(h.stage());
    // 80 × 40 pixels are now wanted and only 20 × 10 exist. The small texture is stretched for
    // this frame while a worker makes the right size, so the count of rasterisations within a
    // frame stays at 1.
    EXPECT_EQ(r.artRasterisations(), 1u) << "a new size holds up no frame";
    EXPECT_TRUE(r.drewStandIns());
    EXPECT_EQ(rgbAt(canvas, 20, 20), 0x00FF00u) << "the old texture, scaled, in the new box";
    EXPECT_EQ(rgbAt(canvas, 60, 20), 0x0000FFu);

    r.art().waitForPrefetches();
    EXPECT_TRUE(r.standInsReady());
    canvas.draw(h.stage());
    EXPECT_FALSE(r.drewStandIns()) << "made at its new size on a worker";
    EXPECT_EQ(r.artRasterisations(), 1u);
    // The halves meet between x 39 and 40. Checking the two pixels that touch there, and not ones
    // well inside as before, tells the picture made at 80 × 40 from a stretched one.
    EXPECT_EQ(rgbAt(canvas, 39, 20), 0x00FF00u) << "sharp at the edge of the halves";
    EXPECT_EQ(rgbAt(canvas, 40, 20), 0x0000FFu);
    art->setScale(1);
    canvas.draw(h.stage());
    EXPECT_FALSE(r.drewStandIns()) << "back to a size still in the cache";
}

TEST(ArtCache, ADeviceResetDropsTexturesAndTheyComeBack) {
    testkit::Harness h(40, 40);
    OffscreenCanvas canvas(40, 40, LOCKROOM_SDL_FIXTURES);
    h.stage().addChild(std::make_shared<Art>("red", 10, 10));
    canvas.draw(h.stage());
    // After this event SDL's textures are lost and have to be made again, so a cache that kept its
    // pointers would draw with dead ones. The second rasterisation shows that it let them go.
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    canvas.renderer().handleEvent(reset);
    canvas.draw(h.stage());
    EXPECT_EQ(canvas.renderer().artRasterisations(), 2u) << "rasterised again after the reset";
    EXPECT_EQ(rgbAt(canvas, 5, 5), 0xFF0000u) << "and drawn";
}

TEST(ArtCache, WhatItKnowsOfAPictureGoesWithTheTextureTheBudgetEvicts) {
    OffscreenCanvas canvas(10, 10, LOCKROOM_SDL_FIXTURES);
    // This is 256 bytes. A picture w wide and 1 high takes 4 × w, so the widest, 64, fills the
    // budget by itself, while all 64 together would need 8320.
    constexpr size_t kAFewThinPictures = 4 * 16 * 4;
    sdl::ArtCache cache(LOCKROOM_SDL_FIXTURES, kAFewThinPictures);
    for (int w = 1; w <= 64; ++w) {
        cache.show(canvas.sdlRenderer(), "red", w, 1);
    }
    EXPECT_LE(cache.bytes(), kAFewThinPictures);
    EXPECT_LE(cache.entries(), 8u) << "64 sizes shown, most evicted: nothing of them is kept";
    // Width 1 was the first shown and is long evicted. What was known of it went too, so the
    // colour has to be worked out afresh from the picture.
    sdl::ArtCache::Shown again = cache.show(canvas.sdlRenderer(), "red", 1, 1);
    ASSERT_TRUE(again.uniform) << "an evicted picture shown again is known to be one colour";
    EXPECT_EQ(again.uniform->r, 255);
    EXPECT_EQ(again.uniform->g, 0);
}

TEST(ArtCache, ArtThatCannotBeShownDrawsNothingAndSaysSoOnce) {
    // broken.svg is not a picture; "../fixtures/red" would reach a real file if ids were paths.
    for (std::string id : {"missing", "broken", "../fixtures/red"}) {
        testkit::Harness h(40, 40);
        OffscreenCanvas canvas(40, 40, LOCKROOM_SDL_FIXTURES);
        h.stage().addChild(std::make_shared<Art>(id, 20, 20));
        testing::internal::CaptureStderr();
        // Three frames ask for the same bad picture; one message in all shows that the failure is
        // remembered.
        for (int i = 0; i < 3; ++i) {
            canvas.draw(h.stage());
        }
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(occurrences(said, "art:"), 1u) << id << ": " << said;
        EXPECT_EQ(rgbAt(canvas, 10, 10), 0u) << id << " draws nothing";
    }
}

TEST(ArtCache, RasterisesAtTheShownSizeOnEachAxisWhateverThePicturesAspect) {
    OffscreenCanvas canvas(10, 10, LOCKROOM_SDL_FIXTURES);
    sdl::ArtCache cache(LOCKROOM_SDL_FIXTURES);
    struct Case {
        const char* id;
        int w, h;
    };
    // dot.svg is 10 × 10 with no view box; halves.svg is 20 × 10.
    for (Case c : {Case{"dot", 40, 10}, Case{"halves", 20, 40}, Case{"halves", 7, 3}}) {
        // The cases stretch one axis alone (10 × 10 to 40 × 10, 20 × 10 to 20 × 40) or shrink the
        // two by different factors (20 × 10 to 7 × 3). A rasteriser that kept the aspect would
        // miss the asked size on one axis.
        SDL_Texture* t = cache.texture(canvas.sdlRenderer(), c.id, c.w, c.h);
        ASSERT_NE(t, nullptr) << c.id;
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, c.w) << c.id << " rasterised " << c.w << " wide";
        EXPECT_EQ(h, c.h) << c.id << " rasterised " << c.h << " high";
    }
}

TEST(SvgStretch, RewritesTheRootSizeAndKeepsTheContent) {
    const std::string withBox =
        R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10" preserveAspectRatio="xMidYMid"><rect width="5" height="5"/></svg>)";
    auto out = sdl::svgStretchedTo(withBox, 64, 8);
    ASSERT_TRUE(out);
    // With preserveAspectRatio at "none" the view box fills 64 × 8 on each axis separately; the
    // "xMidYMid" it replaces would fit the content in the middle at one scale. The rect's own
    // width and height must stay, so the rewriting has to stop at the root tag.
    EXPECT_NE(out->find(R"(width="64" height="8" preserveAspectRatio="none")"), std::string::npos)
        << *out;
    EXPECT_NE(out->find(R"(viewBox="0 0 20 10")"), std::string::npos) << *out;
    EXPECT_EQ(out->find("xMidYMid"), std::string::npos) << *out;
    EXPECT_NE(out->find(R"(<rect width="5" height="5"/>)"), std::string::npos) << *out;

    // With no view box a new width and height would change the canvas but not scale what is on it.
    // One is therefore built from the old size, and "10px" and the single-quoted '4' must both be
    // read as plain numbers.
    auto noBox = sdl::svgStretchedTo(R"(<svg width="10px" height='4'></svg>)", 5, 2);
    ASSERT_TRUE(noBox);
    EXPECT_NE(noBox->find(R"(viewBox="0 0 10 4")"), std::string::npos)
        << "a view box from the picture's own size: " << *noBox;

    EXPECT_FALSE(sdl::svgStretchedTo("not a picture", 5, 5));
    EXPECT_FALSE(sdl::svgStretchedTo(R"(<svg width="10)", 5, 5)) << "an unclosed root";
}

TEST(GlowCache, AMovingGlowIsBuiltOnceAndANewSizeBuildsItAgain) {
    testkit::Harness h(100, 80);
    OffscreenCanvas canvas(100, 80, LOCKROOM_SDL_FIXTURES);
    auto* art = static_cast<Art*>(h.stage().addChild(std::make_shared<Art>("red", 20, 20)));
    art->setGlow(GlowFilter{0x00FF00, 1, 6, 6, 3, 1});
    art->setPosition(10, 10);
    canvas.draw(h.stage());
    // The half pixel is deliberate in its effect: a position that is not whole must not count as a
    // new size.
    art->setPosition(50.5, 40);
    canvas.draw(h.stage());
    EXPECT_EQ(canvas.renderer().glowBuilds(), 1u) << "moved only";
    // Shifting by 8 picks the green channel. The art begins at x 50.5 and is pure red, so green at
    // x 48 can come from the glow alone.
    EXPECT_GT((canvas.pixel(48, 50) >> 8) & 0xFF, 0x40u) << "the glow moved with the art";
    EXPECT_EQ(rgbAt(canvas, 8, 20), 0u) << "nothing left where it was";
    // The art goes from 20 to 30 pixels a side, and the glow made for the old size no longer fits.
    art->setScale(1.5);
    canvas.draw(h.stage());
    EXPECT_EQ(canvas.renderer().glowBuilds(), 2u) << "scaled";
}

TEST(TextCache, AMissingFontIsSaidOnceHoweverManyFramesAndCanvasesDrawText) {
    std::string absent = "/nonexistent-fonts/Absent.ttf";
    sdl::FontFiles fonts{absent, absent};
    testing::internal::CaptureStderr();
    // Every screenshot draws with a cache of its own.
    for (int shot = 0; shot < 3; ++shot) {
        // A new cache for each shot means the record of what was said must outlive the cache.
        // Three shots of three frames and two weights ask 18 times, and as both weights name one
        // path, a single message covers them all.
        sdl::TextCache cache(sdl::TextCache::kDefaultBudgetBytes, fonts);
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(cache.font(16, sdl::FontWeight::Regular), nullptr);
            EXPECT_EQ(cache.font(16, sdl::FontWeight::Bold), nullptr);
        }
    }
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(said, "text: cannot open " + absent), 1u) << said;
}

// The pixels of a text as a cache draws it, through a software renderer of its own.
std::vector<uint32_t> drawnText(sdl::TextCache& cache, const sdl::TextRequest& request) {
    sdl::SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, 200, 40, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    sdl::TextImage img = cache.image(renderer, request);
    std::vector<uint32_t> pixels;
    // Without a texture the result stays empty, so a caller can tell a text that failed from one
    // that was drawn.
    if (img.texture) {
        SDL_Rect to{0, 0, img.w, img.h};
        SDL_RenderCopy(renderer, img.texture, nullptr, &to);
        SDL_RenderPresent(renderer);
        const auto* p = static_cast<const uint32_t*>(target->pixels);
        // Copying w * h pixels in one run needs rows with no padding between them, which holds for
        // these 32-bit pixels.
        pixels.assign(p, p + target->w * target->h);
    }
    // SDL destroys a renderer's textures along with it. The cache outlives this renderer and would
    // keep dangling pointers, so it has to drop them first.
    cache.dropTextures();
    SDL_DestroyRenderer(renderer);
    return pixels;
}

TEST(TextCache, ATextMadeAheadIsTheTextAsDrawnAndOnlyForTheSameRequest) {
    sdl::TextRequest shown{"Play", 24, 0xFFEEDD, 0, sdl::FontWeight::Bold, TextAlign::Left};
    sdl::TextCache cold;
    // A cache with nothing made ahead gives the pixels that all the cases below must match.
    const std::vector<uint32_t> expected = drawnText(cold, shown);
    ASSERT_FALSE(expected.empty());
    sdl::TextRequest otherColour = shown;
    otherColour.color = 0x102030;
    sdl::TextRequest otherSize = shown;
    otherSize.pixelSize = 25;
    struct Case {
        const char* made;
        std::vector<sdl::TextRequest> ahead;
    };
    // Only the first case may use what was made ahead. A text in 0x102030 or at 25 pixels must be
    // passed over for one in 0xFFEEDD at 24, and the result must be the same as with nothing made.
    for (const Case& c : {Case{"the same text", {shown}}, Case{"another colour", {otherColour}},
                          Case{"another size", {otherSize}}, Case{"nothing", {}}}) {
        sdl::TextCache warm;
        warm.adopt(sdl::TextCache::warm(c.ahead));
        EXPECT_EQ(drawnText(warm, shown), expected) << "made ahead: " << c.made;
    }
}

TEST(TextCache, ListsTheTextsItRenderedUntilTheListIsTaken) {
    sdl::TextCache cache;
    sdl::TextRequest title{"Lockroom", 30, 0xFFFFFF, 0, sdl::FontWeight::Bold, TextAlign::Left};
    sdl::TextRequest play{"Play", 20, 0xFFFFFF, 0, sdl::FontWeight::Regular, TextAlign::Left};
    drawnText(cache, title);
    drawnText(cache, play);
    // The texts are listed in the order they were drawn. Taking the list also ends the listing, so
    // drawing the title again below adds nothing.
    EXPECT_EQ(cache.takeFirstTexts().listed, (std::vector<sdl::TextRequest>{title, play}));
    drawnText(cache, title);
    EXPECT_TRUE(cache.takeFirstTexts().listed.empty())
        << "a later frame's texts are not the first's";
}

TEST(KeptTexts, ReadsBackWhatItWroteAndLeavesOutWhatIsNotAText) {
    const auto file = std::filesystem::temp_directory_path() / "lockroom_kept_texts";
    // The second text holds a backslash, a newline and a tab. Lines separate the entries in the
    // file and a tab ends the numbers, so these must be escaped when written and restored when
    // read.
    const std::vector<sdl::TextRequest> texts{
        {"Lockroom", 60, 0xFFF5DC, 0, sdl::FontWeight::Bold, TextAlign::Left},
        {"back\\slash\n\tand tab", 18, 0, 120, sdl::FontWeight::Regular, TextAlign::Center},
    };
    sdl::KeptTexts::write(file, texts);
    EXPECT_EQ(sdl::KeptTexts::read(file), texts);

    std::string kept;
    {
        std::ifstream in(file, std::ios::binary);
        kept.assign(std::istreambuf_iterator<char>(in), {});
    }
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // A good line has five numbers, a tab and the text. Each line here breaks one rule, and
        // the good ones come last, so a reader that gave up at the first bad line would return
        // nothing.
        out << "60 16774364 0 1\tshort of a number\n"
            << "0 0 0 0 0\tno size\n"
            << "9999 0 0 0 0\ttoo big\n"
            << "18 0 0 7 0\tno such weight\n"
            << "18 0 0 0 0\tbad \\q escape\n"
            << "18 0 0 0 0\t" << std::string(sdl::KeptTexts::kMostBytes + 1, 'x') << "\n"
            << "18 0 0 0 0 extra\tmore numbers\n"
            << "no tab at all\n"
            << kept;
    }
    EXPECT_EQ(sdl::KeptTexts::read(file), texts) << "only the good lines";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // Ten more lines than the cap, each of them valid, so it is the cap alone that limits what
        // is read.
        for (size_t i = 0; i < sdl::KeptTexts::kMostTexts + 10; ++i) {
            out << "18 0 0 0 0\tline " << i << "\n";
        }
    }
    EXPECT_EQ(sdl::KeptTexts::read(file).size(), sdl::KeptTexts::kMostTexts);
    std::filesystem::remove(file);
    EXPECT_TRUE(sdl::KeptTexts::read(file).empty()) << "no file, no texts";
}

// The pixels of a field as a cache draws it, through a software renderer of its own.
std::vector<uint32_t> drawnField(sdl::TextCache& cache, const TextField& field) {
    sdl::SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, 160, 100, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    // The caret is left out and the field is drawn untransformed at scale 1, so two drawings can
    // differ through the text alone.
    sdl::drawTextField(renderer, cache, field, Matrix{}, 1.0, sdl::Caret::Hidden);
    SDL_RenderPresent(renderer);
    const auto* p = static_cast<const uint32_t*>(target->pixels);
    std::vector<uint32_t> pixels(p, p + target->w * target->h);
    cache.dropTextures();
    SDL_DestroyRenderer(renderer);
    return pixels;
}

TEST(KeptTextPixels, AFirstFrameKeptAsDrawnIsDrawnAgainWithoutItsFontsWhileTheyAreAsTheyWere) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "lockroom_drawn_texts";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const sdl::FontFiles real;
    const sdl::FontFiles fonts{(dir / "regular.ttf").string(), (dir / "bold.ttf").string()};
    // The test works on copies because one of the cases below appends to a font file.
    fs::copy_file(real.regular, fonts.regular);
    fs::copy_file(real.bold, fonts.bold);
    const fs::path file = dir / "texts-drawn";

    TextField field(150, 90, TextStyle{16, 0xFFF4DC, TextAlign::Center, true});
    field.setText("A text long enough to take three lines in its box");
    sdl::TextCache first(sdl::TextCache::kDefaultBudgetBytes, fonts);
    const std::vector<uint32_t> expected = drawnField(first, field);
    // The surface starts as zeros and the text colour has a blue part of 0xDC, so any blue at all
    // proves that text was drawn. Without this check two blank results would compare as equal.
    ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [](uint32_t p) { return p & 0xFF; }));
    // Each call draws with a new cache, since the first texts can be taken from a cache just once.
    // The fonts are passed to write so that the file can later be matched against them.
    auto keep = [&] {
        sdl::TextCache cache(sdl::TextCache::kDefaultBudgetBytes, fonts);
        drawnField(cache, field);
        sdl::KeptTextPixels::write(file, cache.takeFirstTexts().drawn, fonts);
    };
    keep();
    std::optional<sdl::TextsDrawn> drawn = sdl::KeptTextPixels::read(file, fonts);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->layouts.size(), 1u);
    EXPECT_GT(drawn->lines.size(), 1u) << "each line of the wrapped text";
    // Neither font path exists, so a line missing from the kept pixels could not be rendered and
    // the comparison would fail. drawn is moved from here and must not be used afterwards.
    sdl::TextCache fontless(sdl::TextCache::kDefaultBudgetBytes,
                            {"/nonexistent-fonts/a.ttf", "/nonexistent-fonts/b.ttf"});
    fontless.adopt(sdl::TextCache::warm(std::move(*drawn)));
    EXPECT_EQ(drawnField(fontless, field), expected) << "drawn as kept, with no font to open";

    const std::string kept = sdl::readWholeFile(file);
    auto rewrite = [&](const std::string& bytes) {
        // The stream is a temporary and closes at the end of the statement, so the bytes are in
        // the file before it is read.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Each change spoils one thing. Cutting or adding a single byte tests the stated length, while
    // the new eight-byte start keeps the length and leaves just the beginning wrong.
    const Case cases[] = {
        {"a font changed since", [&] { std::ofstream(fonts.bold, std::ios::app) << "x"; }},
        {"cut short", [&] { rewrite(kept.substr(0, kept.size() - 1)); }},
        {"longer than it says", [&] { rewrite(kept + "x"); }},
        {"not kept texts", [&] { rewrite("LRPICT01" + kept.substr(8)); }},
        {"no file", [&] { fs::remove(file); }},
    };
    for (const Case& c : cases) {
        // Keeping again before each change gives every case a whole file to spoil. It also records
        // the fonts as they are now, so the byte appended to the bold font in the first case does
        // not make the later ones fail for that reason.
        keep();
        c.change();
        EXPECT_FALSE(sdl::KeptTextPixels::read(file, fonts)) << c.what;
    }
    fs::remove_all(dir);
}

TEST(Screenshot, IsSharpWhereOneFrameShowsAPictureAtTwoSizes) {
    testkit::Harness h(60, 60);
    h.stage().addChild(std::make_shared<Art>("dot", 10, 10))->setScale(0.2); // 2 x 2, first
    auto big = h.stage().addChild(std::make_shared<Art>("dot", 10, 10));
    big->setPosition(10, 10);
    big->setScale(4); // a round dot 40 across
    auto file = std::filesystem::temp_directory_path() / "lockroom_render_two_sizes.png";
    auto result = sdl::renderStageToPng(h.stage(), LOCKROOM_SDL_FIXTURES, file);
    ASSERT_TRUE(result.ok) << result.error;
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    auto at = [&](int x, int y) {
        // pitch counts bytes, so the row is found through a byte pointer before the cast to 32-bit
        // pixels.
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) +
                                           y * argb->pitch)[x] &
               0xFFFFFF;
    };
    EXPECT_EQ(at(30, 30), 0xFFFF00u) << "the big dot";
    // The dot's centre is (30, 30) and its radius 20, while (12, 12) is 18 away on both axes,
    // about 25 in all, and so outside the circle. A 2 × 2 picture stretched to 40 could colour
    // this corner.
    EXPECT_EQ(at(12, 12), 0x000000u) << "round, made at its own size: not the small one scaled up";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
}

TEST(Screenshot, WritesTheStageAsAPng) {
    testkit::Harness h(60, 40);
    h.stage().addChild(std::make_shared<Art>("red", 10, 10))->setPosition(20, 10);
    auto file = std::filesystem::temp_directory_path() / "lockroom_render_shot.png";
    // A file left by an earlier run is removed first, so it cannot pass for the one written here.
    std::filesystem::remove(file);
    auto result = sdl::renderStageToPng(h.stage(), LOCKROOM_SDL_FIXTURES, file);
    ASSERT_TRUE(result.ok) << result.error;
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 60);
    EXPECT_EQ(png->h, 40);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    auto at = [&](int x, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) +
                                           y * argb->pitch)[x] &
               0xFFFFFF;
    };
    // The art covers x 20 to 30 and y 10 to 20, so (25, 15) is at its middle and (5, 5) is bare
    // stage.
    EXPECT_EQ(at(25, 15), 0xFF0000u) << "the art";
    EXPECT_EQ(at(5, 5), 0x000000u) << "the background";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);

    // The directory does not exist, so writing fails, and that must come back in the result as ok
    // being false with a reason.
    auto refused =
        sdl::renderStageToPng(h.stage(), LOCKROOM_SDL_FIXTURES, "/nonexistent-dir/shot.png");
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty()) << "says why it could not write";
}

} // namespace
