/*
 * Builds small display trees, draws them into a 100 by 80 offscreen canvas and compares single
 * pixels with the colours that the geometry predicts. Most tests add objects through the fixture,
 * which leaves ownership with the tree, and pass a list of points to a helper that redraws the
 * stage before reading them. Text, caret and glow have no exact colours to predict, so those tests
 * draw by themselves and look at centroids or at ranges of a channel.
 */
#include "platform/leaves.h"
#include "platform/sdl/platform_init.h"
#include "platform/sdl/screenshot.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;
using engine::sdl::OffscreenCanvas;

namespace {

// These hold no alpha byte, as near() looks only at red, green and blue.
constexpr uint32_t kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF,
                   kWhite = 0xFFFFFF;

// Each channel may be off by the tolerance, which absorbs rounding in blends: half of 255 may come
// out as 127 or 128, and both match 0x80. The top byte of argb is ignored.
bool near(uint32_t argb, uint32_t rgb, int tolerance = 12) {
    for (int shift : {16, 8, 0}) {
        int got = int((argb >> shift) & 0xFF), want = int((rgb >> shift) & 0xFF);
        if (std::abs(got - want) > tolerance) {
            return false;
        }
    }
    return true;
}

struct Sample {
    int x, y;
    uint32_t rgb;
};

class RenderTree : public ::testing::Test {
protected:
    testkit::Harness h{100, 80};
    OffscreenCanvas canvas{100, 80, LOCKROOM_SDL_FIXTURES};

    // Without a parent the object goes straight onto the stage. The returned pointer does not own
    // anything; it is good only while the object stays in the tree, so not after clear().
    template <class T> T* add(std::shared_ptr<T> o, DisplayObject* parent = nullptr) {
        T* raw = o.get();
        (parent ? parent : &h.stage())->addChild(std::move(o));
        return raw;
    }
    // Needed by tests that loop over cases, since objects of the previous case would otherwise be
    // drawn along with the next.
    void clear() {
        while (h.stage().numChildren() > 0) {
            h.stage().destroyChild(h.stage().childAt(0));
        }
    }
    void expectSamples(const std::vector<Sample>& samples, const std::string& what) {
        // Draws anew on each call, so a test can change the tree and call this again to check the
        // change.
        canvas.draw(h.stage());
        for (const Sample& s : samples) {
            EXPECT_TRUE(near(canvas.pixel(s.x, s.y), s.rgb))
                << what << ": pixel (" << s.x << ", " << s.y << ") is " << std::hex
                << canvas.pixel(s.x, s.y) << ", expected " << s.rgb;
        }
    }
};

// The box covers x 20 to 30 and y 30 to 40. Two samples lie near opposite corners inside it, the
// others just past its left, right and bottom edges.
TEST_F(RenderTree, ArtIsDrawnIntoItsBoxAtItsPosition) {
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    Art* art = add(std::make_shared<Art>("red", 10, 10));
    art->setPosition(20, 30);
    expectSamples(
        {{21, 31, kRed}, {28, 38, kRed}, {18, 35, kBlack}, {31, 35, kBlack}, {25, 41, kBlack}},
        "red art at (20, 30)");
}

// Turning, scaling and flipping all happen around the art's own top left corner, which stays at
// (50, 40). In the quarter turn the local point (15, 5), in the blue part, goes to (-5, 15) and so
// to stage (45, 55).
TEST_F(RenderTree, TransformsScaleEachAxisOnItsOwnRotateAndFlip) {
    struct Case {
        const char* what;
        double rotation, scaleX, scaleY;
        std::vector<Sample> samples;
    };
    // The quarters art is 20 × 20: green, blue over red, white. It sits at (50, 40).
    const std::vector<Case> cases = {
        {"as it is",
         0,
         1,
         1,
         {{55, 45, kGreen}, {65, 45, kBlue}, {55, 55, kRed}, {65, 55, kWhite}, {45, 45, kBlack}}},
        {"stretched twice as wide",
         0,
         2,
         1,
         {{60, 45, kGreen},
          {80, 45, kBlue},
          {60, 55, kRed},
          {80, 55, kWhite},
          {92, 45, kBlack},
          {60, 62, kBlack}}},
        {"stretched twice as tall",
         0,
         1,
         2,
         {{55, 50, kGreen}, {55, 70, kRed}, {65, 70, kWhite}, {71, 50, kBlack}}},
        {"half a turn",
         180,
         1,
         1,
         {{45, 35, kGreen}, {35, 35, kBlue}, {45, 25, kRed}, {35, 25, kWhite}, {55, 45, kBlack}}},
        {"a quarter turn",
         90,
         1,
         1,
         {{45, 45, kGreen}, {45, 55, kBlue}, {35, 45, kRed}, {35, 55, kWhite}, {55, 45, kBlack}}},
        {"mirrored",
         0,
         -1,
         1,
         {{45, 45, kGreen}, {35, 45, kBlue}, {45, 55, kRed}, {35, 55, kWhite}, {55, 45, kBlack}}},
        {"upside down",
         0,
         1,
         -1,
         {{55, 35, kGreen}, {65, 35, kBlue}, {55, 25, kRed}, {65, 25, kWhite}, {55, 45, kBlack}}},
    };
    for (const Case& c : cases) {
        clear();
        Art* art = add(std::make_shared<Art>("quarters", 20, 20));
        art->setPosition(50, 40);
        art->setRotation(c.rotation);
        // The two factors are set apart so that each can differ or be negative. With scaleX at -1
        // the blue point at local x 15 lands on 50 - 15 = 35, left of the position.
        art->setScaleX(c.scaleX);
        art->setScaleY(c.scaleY);
        expectSamples(c.samples, c.what);
    }
}

TEST_F(RenderTree, ParentTransformsCarryDownToChildren) {
    auto* holder = add(std::make_shared<Sprite>());
    holder->setPosition(10, 10);
    // The scale also applies to the child's offset: 10 + 5 × 2 gives 20 for its left edge, and its
    // 10 pixels grow to 20.
    holder->setScale(2);
    Art* art = add(std::make_shared<Art>("red", 10, 10), holder);
    art->setPosition(5, 5); // stage (20, 20) to (40, 40)
    expectSamples({{21, 21, kRed}, {38, 38, kRed}, {18, 30, kBlack}, {42, 30, kBlack}},
                  "a child of a scaled parent");
}

TEST_F(RenderTree, AlphaMultipliesDownTheTreeAndHiddenObjectsAreSkipped) {
    auto* half = add(std::make_shared<Sprite>());
    half->setAlpha(0.5);
    Art* halfRed = add(std::make_shared<Art>("red", 10, 10), half);
    Art* quarterRed = add(std::make_shared<Art>("red", 10, 10), half);
    quarterRed->setPosition(20, 0);
    // Multiplied with the parent's 0.5 this makes 0.25, and 255 × 0.25 is about 64, the 0x40 in
    // the red channel of the second sample.
    quarterRed->setAlpha(0.5);
    Art* hidden = add(std::make_shared<Art>("red", 10, 10));
    hidden->setPosition(40, 0);
    hidden->setVisible(false);
    auto* gone = add(std::make_shared<Sprite>());
    // Covers x 60 to 70, so the pixel at (65, 5) can turn black only if the child vanishes
    // together with its parent.
    add(std::make_shared<Art>("red", 10, 10), gone)->setPosition(60, 0);
    (void)halfRed;
    expectSamples({{5, 5, 0x800000}, {25, 5, 0x400000}, {45, 5, kBlack}},
                  "alpha 0.5, 0.25 and hidden");
    // From here on gone points to a destroyed object and must not be used.
    h.stage().destroyChild(gone);
    expectSamples({{65, 5, kBlack}}, "a destroyed subtree");
}

// Opaque pictures and large fills take quicker paths than blending pixel by pixel; turned,
// faded or see-through, they must still show what lies below.
TEST_F(RenderTree, TurnedOrFadedOpaqueArtAndLargeSeeThroughFillsShowWhatLiesBelow) {
    // Here below and over name the two pictures. Half alpha takes the mean of both colours: white
    // over red gives 0xFF8080, green over red 0x808000, while red over red stays plain red.
    struct Case {
        const char* what;
        const char* below;
        const char* over;
        double rotation, alpha;
        std::vector<Sample> samples;
    };
    // Over the whole canvas, one picture over another; the quarters are green, blue over
    // red, white, and when turned an eighth they stand on a corner at (50, 0).
    const std::vector<Case> cases = {
        {"opaque quarters turned an eighth over red",
         "red",
         "quarters",
         45,
         1,
         {{50, 10, kGreen}, {62, 40, kBlue}, {8, 4, kRed}, {92, 4, kRed}}},
        {"opaque quarters at half alpha over red",
         "red",
         "quarters",
         0,
         0.5,
         {{20, 20, 0x808000}, {70, 20, 0x800080}, {20, 60, kRed}, {70, 60, 0xFF8080}}},
        {"a red fill at half alpha over the quarters",
         "quarters",
         "red",
         0,
         0.5,
         {{20, 20, 0x808000}, {70, 20, 0x800080}, {20, 60, kRed}, {70, 60, 0xFF8080}}},
    };
    for (const Case& c : cases) {
        clear();
        add(std::make_shared<Art>(c.below, 100, 80));
        Art* over = add(std::make_shared<Art>(c.over, 20, 20));
        // The turned picture has sides of 20 × 2.5 = 50 and stands on its corner, reaching about
        // 35 pixels to either side of x = 50. The samples at x = 8 and x = 92 therefore lie
        // outside it and must show the red below.
        if (c.rotation != 0) {
            over->setPosition(50, 0);
            over->setScale(2.5);
            over->setRotation(c.rotation);
        } else {
            // Stretches the 20 by 20 picture to 100 by 80, the full canvas, so every sample lies
            // in the blend.
            over->setScaleX(5);
            over->setScaleY(4);
        }
        over->setAlpha(c.alpha);
        expectSamples(c.samples, c.what);
    }
}

// The red art covers 0 to 10 and the green square 5 to 15 on both axes. Pixel (8, 8) is in both
// and must be green, because the square was added later.
TEST_F(RenderTree, ChildrenAreDrawnOverTheirParentAndInOrder) {
    auto plate = Shape::rect({0, 0, 40, 40}, kBlue);
    Shape* base = add(plate);
    add(std::make_shared<Art>("red", 10, 10), base);
    add(Shape::rect({5, 5, 10, 10}, kGreen), base); // over the red one, partly
    expectSamples({{2, 2, kRed}, {8, 8, kGreen}, {12, 12, kGreen}, {30, 30, kBlue}},
                  "blue plate, red art, green square");
}

TEST_F(RenderTree, ShapesFillTheirOutlineAndHitAreasStayInvisible) {
    // The box corners stay empty: (2, 2) is about 18 pixels from the centre at (15, 15), beyond
    // the radius of 15.
    add(Shape::ellipse({0, 0, 30, 30}, kGreen));
    // The slanted side runs where x + y = 70, so (45, 5) is inside and (65, 25) outside, though
    // both lie in the bounding box.
    Shape* tri = add(Shape::polygon({{40, 0}, {70, 0}, {40, 30}}, kBlue));
    // Replaces the opaque fill; half blue over the black background gives 0x000080.
    tri->setFill(kBlue, 0.5);
    // Made without a colour, so nothing may appear at (85, 10), which lies inside it.
    add(Shape::rect({75, 0, 20, 20})); // a hit area
    expectSamples({{15, 15, kGreen},
                   {2, 2, kBlack},
                   {27, 27, kBlack},
                   {45, 5, 0x000080},
                   {65, 25, kBlack},
                   {85, 10, kBlack}},
                  "ellipse, half-transparent triangle, hit area");
}

TEST_F(RenderTree, MasksClipChildrenAndNestedMasksIntersect) {
    auto* window = add(std::make_shared<Sprite>());
    window->setPosition(10, 10);
    // A mask is given in its object's own coordinates: with the sprite at (10, 10) this one covers
    // stage x 10 to 50 and y 10 to 30.
    window->setMaskRect(Rect{0, 0, 40, 20});
    auto* inner = add(std::make_shared<Sprite>(), window);
    // Starts at stage x 30 and reaches far beyond the outer mask. The red at (48, 28) next to
    // black at (55, 15) shows that the outer one still cuts it.
    inner->setMaskRect(Rect{20, 0, 60, 60});
    Art* wide = add(std::make_shared<Art>("red", 80, 60), inner);
    (void)wide;
    // Visible only where both masks hold: stage x 30 to 50, y 10 to 30.
    expectSamples(
        {{32, 12, kRed}, {48, 28, kRed}, {25, 15, kBlack}, {55, 15, kBlack}, {35, 35, kBlack}},
        "nested masks");

    Art* slid = add(std::make_shared<Art>("red", 20, 20));
    slid->setPosition(60, 50);
    // Unlike the masks above, this window is not relative to the object's own corner: it leaves x
    // 60 to 70 of the art. Read as local coordinates, it would miss the 20 by 20 art altogether.
    slid->setClipRect(Rect{60, 50, 10, 30});
    expectSamples({{65, 55, kRed}, {75, 55, kBlack}}, "an object clipped to a window");
}

TEST_F(RenderTree, BitmapsDrawTheirSurface) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    // Must come before the fill, which reads the surface's format.
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    auto image = std::make_shared<Image>();
    image->width = 4;
    image->height = 4;
    // Hands the surface to the image: the deleter calls SDL_FreeSurface when the last owner lets
    // go, so the test must not free it as well.
    image->pixels =
        std::shared_ptr<void>(s, [](void* p) { SDL_FreeSurface(static_cast<SDL_Surface*>(p)); });
    Bitmap* bmp = add(std::make_shared<Bitmap>(image));
    bmp->setPosition(10, 10);
    // 4 pixels × 3 make 12, so the bitmap covers 10 to 22: x = 21 is still blue and x = 23 black.
    bmp->setScale(3);
    expectSamples({{11, 11, kBlue}, {21, 21, kBlue}, {23, 11, kBlack}}, "a 4 × 4 bitmap × 3");
}

// Centre of the pixels of this colour inside the region; nullopt when there are none.
std::optional<Point> centroidOf(const OffscreenCanvas& c, uint32_t rgb, Rect region) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = int(region.y); y < int(region.bottom()); ++y) {
        for (int x = int(region.x); x < int(region.right()); ++x) {
            // The wide tolerance lets in part of the softened glyph edges: for white, a channel
            // value of 195 or more counts.
            if (near(c.pixel(x, y), rgb, 60)) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    // Avoids dividing by zero and lets callers test for the absence of a colour.
    if (n == 0) {
        return std::nullopt;
    }
    return Point{sx / n, sy / n};
}

TEST_F(RenderTree, TextIsDrawnInsideItsBoxAlignedAndCentredVertically) {
    // minX and maxX bound the centroid of the short word, not its edges. The three ranges do not
    // overlap, so an alignment mistaken for another fails.
    struct Case {
        TextAlign align;
        double minX, maxX;
    };
    for (Case c : {Case{TextAlign::Left, 0, 35}, Case{TextAlign::Center, 35, 65},
                   Case{TextAlign::Right, 65, 100}}) {
        clear();
        auto* field = add(std::make_shared<TextField>(100, 60, TextStyle{14, 0xFFFFFF, c.align}));
        field->setPosition(0, 10);
        field->setText("Hi");
        canvas.draw(h.stage());
        auto inBox = centroidOf(canvas, 0xFFFFFF, {0, 10, 100, 60});
        ASSERT_TRUE(inBox) << "white text pixels inside the box";
        EXPECT_GT(inBox->x, c.minX) << "aligned " << int(c.align);
        EXPECT_LT(inBox->x, c.maxX) << "aligned " << int(c.align);
        // The box starts at y = 10 and is 60 high, which puts its middle at 40.
        EXPECT_NEAR(inBox->y, 40, 6) << "centred in the box's height";
        EXPECT_FALSE(centroidOf(canvas, 0xFFFFFF, {0, 0, 100, 10})) << "nothing above the box";
    }
}

TEST_F(RenderTree, FocusedInputFieldShowsACaret) {
    auto* field = add(std::make_shared<TextField>(80, 30, TextStyle{16, 0xFFFFFF}));
    field->setPosition(10, 10);
    // No text is set, so the caret is the only thing that could put white pixels in the field.
    field->setInput(true);
    canvas.draw(h.stage());
    EXPECT_FALSE(centroidOf(canvas, 0xFFFFFF, {10, 10, 80, 30})) << "no caret without focus";
    h.stage().setFocus(field);
    canvas.draw(h.stage());
    EXPECT_TRUE(centroidOf(canvas, 0xFFFFFF, {10, 10, 80, 30})) << "a caret with the focus";
}

TEST_F(RenderTree, GlowTintsPixelsJustOutsideTheArtAndLiesUnderIt) {
    Art* art = add(std::make_shared<Art>("red", 20, 20));
    art->setPosition(40, 30);
    art->setGlow(GlowFilter{0x00FFFF, 1, 8, 8, 2, 1});
    canvas.draw(h.stage());
    // The art covers x 40 to 60 and y 30 to 50, so each point lies 2 or 3 pixels off one of its
    // sides. Only the coordinates of these samples are read; the colour is judged by the ranges
    // below.
    for (Sample s : {Sample{37, 40, 0}, Sample{62, 40, 0}, Sample{50, 27, 0}, Sample{50, 52, 0}}) {
        uint32_t p = canvas.pixel(s.x, s.y);
        EXPECT_GT((p >> 8) & 0xFF, 0x40u) << "green of the glow at " << s.x << "," << s.y;
        EXPECT_GT(p & 0xFF, 0x40u) << "blue of the glow at " << s.x << "," << s.y;
        // The glow is cyan, without red, so red here would mean that the art itself had spilled
        // over its edge.
        EXPECT_LT((p >> 16) & 0xFF, 0x20u) << "no red outside the art at " << s.x << "," << s.y;
    }
    EXPECT_TRUE(near(canvas.pixel(50, 40), kRed)) << "the art is drawn over its glow";
    EXPECT_TRUE(near(canvas.pixel(20, 40), kBlack)) << "the glow fades out";
}

} // namespace
