#pragma once

#include "lock_mechanism.h"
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
    // The path: the tiles in the order they must be tapped.
    static constexpr std::array<int, 19> kPath{1,  2,  3,  4,  5,  7,  8,  13, 14, 10,
                                               11, 15, 16, 21, 19, 18, 22, 27, 26};
    // Where the paper lies on the panel, and how long it takes to slide there.
    static constexpr double kPaperX = -50.4;
    static constexpr double kPaperY = -2.5;
    static constexpr int kSlideMs = 2000;
    static constexpr int kOpenWaitMs = 500;
    // The panel opens on its own clock; a player who leaves first finds it open.
    static constexpr SolvedRule kSolved{&state::GameState::digitGridSolved, kOpenWaitMs,
                                        WaitOwner::Lock, InputAtSolution::Free};

    explicit DigitGrid(const room::HingedFixture& row);

    // Every tile of the path has been tapped in order, with the paper unfolded.
    bool isSolved();

protected:
    void idle() override;

private:
    void armTiles();
    void onTileTapped(int tile);
    void putOutLitTiles();
    void hidePaperSlot();

    int tapsInAttempt_ = 0;
    int rightTaps_ = 0;
    bool lastTapWrong_ = false;
    LockMechanism mechanism_{*this};
};

} // namespace puzzles
