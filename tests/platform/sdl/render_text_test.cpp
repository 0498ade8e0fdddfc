/*
 * Draws text fields into an offscreen canvas and checks the result by where white pixels land, not
 * by comparing pictures. The fixture puts one field at a time on the harness's stage, the canvas
 * draws that stage, and the two helpers reduce the pixels to line bands and their left and right
 * reach. Each check reads what the last draw left on the canvas, so a change to the field shows
 * only after another draw.
 */
#include "platform/leaves.h"
#include "platform/sdl/screenshot.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace engine;
using engine::sdl::OffscreenCanvas;

namespace {

// The white pixels of a band of rows: how many, and how far they reach left and right.
struct Ink {
    // With no ink these defaults stay, so left is greater than right, and middle() means nothing
    // until count is above zero.
    int count = 0;
    int left = 1 << 20, right = -1;
    double middle() const { return (left + right) / 2.0; }
};

Ink inkIn(const OffscreenCanvas& c, int x0, int y0, int x1, int y1) {
    // x1 and y1 are exclusive. Only the green byte is tested, which is enough for white text on
    // black; the fainter edge pixels of a glyph, at half brightness or less, do not count.
    Ink ink;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (((c.pixel(x, y) >> 8) & 0xFF) > 0x80) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    }
    return ink;
}

// The rows of a field that hold ink, as [first, last) bands separated by blank rows.
std::vector<std::pair<int, int>> inkedBands(const OffscreenCanvas& c, int x0, int x1, int y0,
                                            int y1) {
    std::vector<std::pair<int, int>> bands;
    for (int y = y0; y < y1; ++y) {
        bool inked = inkIn(c, x0, y, x1, y + 1).count > 0;
        // A new band opens only after a blank row. With ink in rows 3, 4 and 6 the result is {3,
        // 5} and {6, 7}: row 4 extends the first band because that band ends at 4.
        if (inked && (bands.empty() || bands.back().second != y)) {
            bands.push_back({y, y + 1});
        } else if (inked) {
            bands.back().second = y + 1;
        }
    }
    return bands;
}

class RenderText : public ::testing::Test {
protected:
    testkit::Harness h{200, 200};
    OffscreenCanvas canvas{200, 200, LOCKROOM_SDL_FIXTURES};

    TextField* field(const std::string& text, TextAlign align, double w = 120, double h = 120) {
        // Empties the stage first, so a pointer returned by an earlier call must not be used after
        // the next one.
        while (h_stage().numChildren() > 0) {
            h_stage().destroyChild(h_stage().childAt(0));
        }
        auto f = std::make_shared<TextField>(w, h, TextStyle{14, 0xFFFFFF, align});
        // The default box covers 40 to 160 on both axes, with its centre at 100; the numbers in
        // the tests follow from this.
        f->setPosition(40, 40);
        f->setText(text);
        // Taken before the move below, which leaves f empty. The stage then keeps the field alive.
        auto* raw = f.get();
        h_stage().addChild(std::move(f));
        return raw;
    }
    Stage& h_stage() { return h.stage(); }
};

TEST_F(RenderText, EachWrappedLineIsAlignedInTheBoxAndTheBlockCentredInItsHeight) {
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    struct Case {
        TextAlign align;
        const char* name;
    };
    for (Case c : {Case{TextAlign::Left, "left"}, Case{TextAlign::Center, "centre"},
                   Case{TextAlign::Right, "right"}}) {
        // Two words a line: a long line, then a short one.
        field("brass lock plate key", c.align);
        canvas.draw(h.stage());
        auto bands = inkedBands(canvas, 40, 160, 40, 160);
        // Has to stop the test on failure, because bands[0] and bands[1] are read next.
        ASSERT_EQ(bands.size(), 2u) << c.name << ": two lines";
        Ink first = inkIn(canvas, 40, bands[0].first, 160, bands[0].second);
        Ink second = inkIn(canvas, 40, bands[1].first, 160, bands[1].second);
        // The lines must differ in width: with equal widths, their left edges, right edges and
        // middles would agree under any alignment.
        EXPECT_GT(first.right - first.left, second.right - second.left) << c.name;
        switch (c.align) {
        case TextAlign::Left:
            EXPECT_NEAR(first.left, second.left, 2) << c.name << ": both start at the left";
            // The box starts at 40, which leaves a few pixels for the space before the first
            // glyph. The right-aligned case does the same against 160.
            EXPECT_LT(first.left, 46) << c.name;
            break;
        case TextAlign::Center:
            EXPECT_NEAR(first.middle(), 100, 3) << c.name << ": each centred in the box";
            EXPECT_NEAR(second.middle(), 100, 3) << c.name;
            break;
        case TextAlign::Right:
            EXPECT_NEAR(first.right, second.right, 2) << c.name << ": both end at the right";
            EXPECT_GT(first.right, 152) << c.name;
            break;
        }
        // Halfway between the top row of the first line and the end of the last. Bands {80, 92}
        // and {104, 118} would give 99, within 4 of the centre.
        double middle = (bands.front().first + bands.back().second) / 2.0;
        EXPECT_NEAR(middle, 100, 4) << c.name << ": the block centred in the box's height";
    }
}

TEST_F(RenderText, TheCaretStandsJustAfterTheEndOfTheLastLine) {
    TextField* f = field("brass lock plate key", TextAlign::Left);
    f->setInput(true);
    // This draw comes before the focus is set, so the bands and the right edge measured from it
    // belong to the letters alone.
    canvas.draw(h.stage());
    auto bands = inkedBands(canvas, 40, 160, 40, 160);
    ASSERT_EQ(bands.size(), 2u);
    Ink last = inkIn(canvas, 40, bands[1].first, 160, bands[1].second);
    h.stage().setFocus(f);
    canvas.draw(h.stage());
    Ink withCaret = inkIn(canvas, 40, bands[1].first, 160, bands[1].second);
    EXPECT_GT(withCaret.right, last.right) << "a caret after the last word";
    // Together with the check above, the rightmost ink may move by 1 to 5 pixels.
    EXPECT_LT(withCaret.right, last.right + 6) << "right after it, not at the end of the box";
}

TEST_F(RenderText, AVeryLongTextDrawsTheLinesThatAreOnScreen) {
    // 100,000 characters wrap to thousands of lines; the block is centred on the box, so
    // the screen shows lines from its middle.
    std::string text;
    while (text.size() < 100000) {
        text += "the brass key turns ";
    }
    field(text, TextAlign::Left, 160, 120);
    canvas.draw(h.stage());
    // Scans the whole canvas, not just the box: the box covers rows 40 to 160, and the text has to
    // run past it at both ends.
    auto bands = inkedBands(canvas, 0, 200, 0, 200);
    EXPECT_GT(bands.size(), 8u) << "rows of text over the whole screen";
    EXPECT_LT(bands.front().first, 10) << "from the top of the screen";
    EXPECT_GT(bands.back().second, 190) << "to its bottom";
}

} // namespace
