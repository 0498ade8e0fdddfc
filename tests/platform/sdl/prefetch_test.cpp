/*
 * Checks that art can be rasterised before it is shown, and how pictures are examined and cut for
 * that. prefetch and prefetchOnly queue work, waitForPrefetches blocks until it is done, and a
 * later draw or texture() call turns the pixels into a texture. The tests wait before they read
 * counters that depend on the workers. The others check the opacity test and the bands in which a
 * large picture is made.
 */
#include "platform/leaves.h"
#include "platform/sdl/render_art_cache.h"
#include "platform/sdl/render_handles.h"
#include "platform/sdl/render_svg_size.h"
#include "platform/sdl/screenshot.h"
#include "platform/testing/harness.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

using namespace engine;
using engine::sdl::ArtCache;
using engine::sdl::OffscreenCanvas;

namespace {

TEST(Prefetch, ArtRasterisedAheadIsShownWithoutHoldingUpTheFrame) {
    testkit::Harness h(60, 40);
    OffscreenCanvas canvas(60, 40, LOCKROOM_SDL_FIXTURES);
    auto& r = canvas.renderer();
    // At scale 2 the picture is 40 × 20, so the halves meet at x 20: (5, 5) below is in the green
    // one and (30, 15) in the blue. Being hidden, it is not rasterised by the first draw.
    auto hidden = std::make_shared<Art>("halves", 20, 10);
    hidden->setScale(2);
    hidden->setVisible(false);
    Art* art = static_cast<Art*>(h.stage().addChild(hidden));
    canvas.draw(h.stage());

    EXPECT_EQ(r.prefetchAhead(h.stage()), 1u);
    EXPECT_EQ(r.prefetchAhead(h.stage()), 0u) << "nothing changed: nothing to look for";
    r.art().waitForPrefetches();
    art->setVisible(true);
    canvas.draw(h.stage());
    // This counts pictures made while a frame waits. The one made ahead is counted by
    // rasterisedAhead instead.
    EXPECT_EQ(r.artRasterisations(), 0u);
    EXPECT_EQ(r.art().rasterisedAhead(), 1u);
    EXPECT_EQ(canvas.pixel(5, 5) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(canvas.pixel(30, 15) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(r.art().aheadBytes(), 0u) << "shown, the pixels became a texture";
}

TEST(Prefetch, PixelsMadeAheadStayWithinTheirBoundAndGoWhenNoLongerWanted) {
    // Four bytes per pixel make 400 bytes, and the bound is exactly that, so a second picture of
    // this size can never fit beside the first.
    constexpr size_t kOnePicture = 10 * 10 * 4;
    ArtCache cache(LOCKROOM_SDL_FIXTURES, ArtCache::kDefaultBudgetBytes, kOnePicture);
    EXPECT_TRUE(cache.prefetch("red", 10, 10));
    EXPECT_FALSE(cache.prefetch("red", 10, 10)) << "queued once";
    // Nothing has waited for red yet, so the bound has to count pictures still queued as well as
    // finished ones.
    EXPECT_FALSE(cache.prefetch("dot", 10, 10)) << "past the bound";
    EXPECT_FALSE(cache.prefetch("../red", 10, 10)) << "not a plain file name";
    cache.waitForPrefetches();
    EXPECT_EQ(cache.aheadBytes(), kOnePicture);

    EXPECT_EQ(cache.prefetchOnly({{"dot", 10, 10}}), 1u) << "red is dropped to make room";
    cache.waitForPrefetches();
    EXPECT_EQ(cache.aheadBytes(), kOnePicture);
    // Counts pictures made, not kept: red was dropped but still counts.
    EXPECT_EQ(cache.rasterisedAhead(), 2u);
}

TEST(Prefetch, TheBoundHoldsTheNearestOfWhatIsWanted) {
    constexpr size_t kOnePicture = 10 * 10 * 4;
    ArtCache cache(LOCKROOM_SDL_FIXTURES, ArtCache::kDefaultBudgetBytes, kOnePicture);
    EXPECT_EQ(cache.prefetchOnly({{"red", 10, 10}}), 1u);
    cache.waitForPrefetches();
    // The list runs from nearest to farthest. dot comes first and takes all 400 bytes, so red has
    // to go even though it is finished and still wanted.
    EXPECT_EQ(cache.prefetchOnly({{"dot", 10, 10}, {"red", 10, 10}}), 1u)
        << "red, made ahead but now second, gives way to dot";
    cache.waitForPrefetches();
    EXPECT_EQ(cache.aheadBytes(), kOnePicture);
    EXPECT_EQ(cache.prefetchOnly({{"dot", 10, 10}, {"red", 10, 10}}), 0u) << "dot is there";
}

TEST(Prefetch, ABrokenPictureFailsOnceAndSaysSoWhenShown) {
    testkit::Harness h(20, 20);
    OffscreenCanvas canvas(20, 20, LOCKROOM_SDL_FIXTURES);
    auto& art = canvas.renderer().art();
    // Queueing succeeds for a bad picture too. The failure is found by the worker, keeps no bytes,
    // and is reported when the picture is asked for.
    EXPECT_TRUE(art.prefetch("broken", 10, 10));
    EXPECT_TRUE(art.prefetch("missing", 10, 10));
    art.waitForPrefetches();
    EXPECT_EQ(art.aheadBytes(), 0u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(art.texture(canvas.sdlRenderer(), "broken", 10, 10), nullptr);
    EXPECT_EQ(art.texture(canvas.sdlRenderer(), "missing", 10, 10), nullptr);
    EXPECT_EQ(art.texture(canvas.sdlRenderer(), "missing", 10, 10), nullptr);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("broken.svg"), std::string::npos) << said;
    // The first and the last match being at one place means the message was not repeated by the
    // second request.
    EXPECT_EQ(said.find("missing.svg"), said.rfind("missing.svg")) << "said once: " << said;
}

TEST(Prefetch, OpaqueAndOneColourArtIsToldApart) {
    struct Case {
        const char* art;
        bool opaque;
        bool uniform;
    };
    for (const Case& c :
         {Case{"red", true, true}, Case{"halves", true, false}, Case{"dot", false, false}}) {
        SCOPED_TRACE(c.art);
        std::string file = std::string(LOCKROOM_SDL_FIXTURES) + "/" + c.art + ".svg";
        engine::sdl::SurfacePtr s(IMG_Load(file.c_str()));
        ASSERT_TRUE(s);
        // IMG_Load chooses its own pixel format, so the surface is converted to the one given to
        // isOpaque.
        engine::sdl::SurfacePtr argb(
            SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        std::optional<SDL_Color> uniform;
        EXPECT_EQ(engine::sdl::isOpaque(argb.get(), &uniform), c.opaque);
        EXPECT_EQ(uniform.has_value(), c.uniform);
    }
}

} // namespace

namespace {

TEST(Prefetch, ABandOfAPictureIsThatPartOfItAsAPictureOfItsOwn) {
    std::string file = std::string(LOCKROOM_SDL_FIXTURES) + "/quarters.svg";
    std::ifstream in(file);
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto band = engine::sdl::svgBandOf(svg, 40, 40, 20, 20); // the lower half, twice the size
    ASSERT_TRUE(band);
    // The stream reads straight from band without copying it, so band must live until the surface
    // is made. The loader does not close the stream, hence the close below.
    SDL_RWops* rw = SDL_RWFromConstMem(band->data(), int(band->size()));
    engine::sdl::SurfacePtr s(IMG_LoadSizedSVG_RW(rw, 40, 20));
    SDL_RWclose(rw);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->w, 40);
    ASSERT_EQ(s->h, 20);
    engine::sdl::SurfacePtr argb(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    auto at = [&](int x, int y) {
        // pitch is in bytes, so a quarter of it is the row length in 32-bit pixels.
        return static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xFFFFFF;
    };
    // The band starts at row 20 of the 40 × 40 picture, so (5, 2) here is (5, 22) there, in the
    // lower left quarter, and (35, 17) is (35, 37), in the lower right.
    EXPECT_EQ(at(5, 2), 0xFF0000u);
    EXPECT_EQ(at(35, 17), 0xFFFFFFu);
    EXPECT_FALSE(engine::sdl::svgBandOf("not a picture", 4, 4, 0, 2));
}

TEST(Prefetch, ABigPictureRasterisedInBandsShowsWhole) {
    testkit::Harness h(400, 400);
    OffscreenCanvas canvas(400, 400, LOCKROOM_SDL_FIXTURES);
    h.stage().addChild(std::make_shared<Art>("quarters", 400, 400));
    canvas.draw(h.stage());
    // The rows 199 and 201 lie on either side of the middle, so a band drawn out of place would
    // show the wrong quarter there.
    for (auto [x, y, rgb] : {std::tuple{10, 10, 0x00FF00u},
                             {390, 199, 0x0000FFu},
                             {10, 201, 0xFF0000u},
                             {390, 390, 0xFFFFFFu}}) {
        EXPECT_EQ(canvas.pixel(x, y) & 0xFFFFFF, rgb) << x << ", " << y;
    }
}

} // namespace
