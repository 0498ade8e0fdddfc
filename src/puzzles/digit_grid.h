#pragma once

#include "room/hinged_fixture.h"

#include <array>

namespace puzzles {

// The digit grid `Symbol30copy2_947` of "f35", which is also hinged fixture 8: 28 tiles
// that light when tapped. Once the unfolded paper lies on the panel, tapping the 19 tiles
// of its path in order opens the panel.
class DigitGrid : public room::HingedFixtureClip {
public:
    static constexpr int kTiles = 28;
    static constexpr int kColumns = 7; // the tiles stand in rows of seven, d1 at the top left
    static constexpr int kUnlit = 1;
    static constexpr int kLit = 2;
    // The path `arr`: the tiles in the order they must be tapped.
    static constexpr std::array<int, 19> kPath{1,  2,  3,  4,  5,  7,  8,  13, 14, 10,
                                               11, 15, 16, 21, 19, 18, 22, 27, 26};
    // Where the paper lies on the panel, and how long it takes to slide there.
    static constexpr double kPaperX = -50.4;
    static constexpr double kPaperY = -2.5;
    static constexpr int kSlideMs = 2000;
    static constexpr int kOpenWaitMs = 500;

    explicit DigitGrid(const room::HingedFixture& row);

protected:
    void idle() override;

private:
    void fun();
    void mcclickfun(int tile);
    void hidePaperSlot();

    int indNum = 0;
    int correctNum = 0;
    int wrgclk = 0;
};

} // namespace puzzles
