/*
 * Plays the sliding board behind hotspot m26 with its four buttons and reads the result back from
 * where the pieces are drawn. A horizontal press moves only the key, m1, while a vertical one also
 * sends each other piece one row its own way, whichever of the two buttons it was. A move takes
 * time and the buttons are dead until it ends, so the tests let the clock run between presses. The
 * rest follows the key onto the lock, the wait and the change to view "f45", and what remains
 * after leaving early.
 */
#include "support/game_fixture.h"

#include "puzzles/sliding_grid.h"

#include <cmath>
#include <map>

using lockroom_test::GameTest;
using puzzles::SlidingGrid;

namespace {

// Where each piece stands: "h" and its column and row, read from where it is drawn.
using Board = std::map<std::string, std::string>;

// The last digit of a cell is the row, counted from the top, and what stands before it is the
// column: "h12" is column 1, row 2, and "h102" is column 10, row 2.
const Board kStart{{"m1", "h12"}, {"m2", "h42"},  {"m3", "h43"},  {"m4", "h61"},
                   {"m5", "h71"}, {"m6", "h72"},  {"m7", "h21"},  {"m8", "h51"},
                   {"m9", "h52"}, {"m10", "h83"}, {"m11", "h93"}, {"m12", "h32"}};
// Every piece but the key one row its own way, over the edges and over walls.
const Board kOthersMoved{{"m2", "h43"},  {"m3", "h41"},  {"m4", "h62"}, {"m5", "h72"},
                         {"m6", "h73"},  {"m7", "h22"},  {"m8", "h53"}, {"m9", "h51"},
                         {"m10", "h82"}, {"m11", "h92"}, {"m12", "h31"}};

// Takes the board by value, so kStart and kOthersMoved stay as they are. Cells in changes win over
// those in b, which lets the calls nest: the start, then the moved pieces, then the key.
Board with(Board b, const Board& changes) {
    for (const auto& [piece, cell] : changes) {
        b[piece] = cell;
    }
    return b;
}

// The values are part of the button names: button() turns Left into "b1" and Down into "b4", so
// the order must stay.
enum Button { Left = 1, Right, Up, Down };

// The shortest way from the start to the lock over h102.
const Button kSolution[] = {Right, Up,    Right, Right, Right, Up, Up,
                            Right, Right, Up,    Right, Right, Up, Right};

class SlidingGridTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
        open();
    }
    // From wall "f3" by its hotspot, as a player comes.
    void open() {
        sceneClip()->showView("f3");
        LR_TAP("gameAll.games.m26");
    }
    SlidingGrid* grid() { return h.findAs<SlidingGrid>("gameAll.games.board"); }
    std::string button(Button b) { return "gameAll.games.board.b" + std::to_string(int(b)); }
    void press(Button b) { LR_TAP(button(b)); }
    // Presses and lets the move end.
    void play(std::initializer_list<Button> buttons) {
        // The 50 ms on top make sure the move is over; a press that came earlier would be lost.
        for (Button b : buttons) {
            press(b);
            h.advance(SlidingGrid::kMoveMs + 50);
        }
    }
    // Rounds each position to the nearest cell, so it is meant for a board at rest. An x of 0
    // gives column 1 and two column steps give column 3; a y one row step above kBottomRowY gives
    // the row before the last.
    Board board() {
        Board b;
        for (int n = 1; n <= SlidingGrid::kPieces; ++n) {
            engine::DisplayObject* p = grid()->child("m" + std::to_string(n));
            int column = static_cast<int>(std::lround(p->x() / SlidingGrid::kColumnStep)) + 1;
            int row = static_cast<int>(std::lround((p->y() - SlidingGrid::kBottomRowY) /
                                                   SlidingGrid::kRowStep)) +
                      SlidingGrid::kRows;
            b["m" + std::to_string(n)] = "h" + std::to_string(column) + std::to_string(row);
        }
        return b;
    }
    std::string view() { return sceneClip()->currentLabel(); }
    size_t changes() { return h.audio().played("change").size(); }
};

// Each case names the pieces it follows and where they end.
TEST_F(SlidingGridTest, EachPressMovesTheBoardByItsRules) {
    struct Case {
        const char* what;
        std::vector<Button> presses;
        Board after;
    };
    const Case cases[] = {
        {"left at the start: the key stands in the first column", {Left}, kStart},
        {"up at the start", {Up}, with(with(kStart, kOthersMoved), {{"m1", "h11"}})},
        {"down at the start", {Down}, with(with(kStart, kOthersMoved), {{"m1", "h13"}})},
        {"right then up: the key and m7 above it meet head on and both stay",
         {Right, Up},
         with(with(kStart, kOthersMoved), {{"m1", "h22"}, {"m7", "h21"}})},
        {"right then down: the wall h23 holds the key, and the key holds m7",
         {Right, Down},
         with(with(kStart, kOthersMoved), {{"m1", "h22"}, {"m7", "h21"}})},
        {"right into an occupied cell does nothing", {Right, Right}, with(kStart, {{"m1", "h22"}})},
        {"walls hold only the key: m7 comes onto h23", {Up, Up}, {{"m1", "h13"}, {"m7", "h23"}}},
        {"and goes on round to h21", {Up, Up, Up}, {{"m1", "h12"}, {"m7", "h21"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sceneClip()->showView("f3");
        open();
        for (Button b : c.presses) {
            play({b});
        }
        Board b = board();
        // Pieces that a case does not name are not compared, so the last two cases check the key
        // and m7 alone.
        for (const auto& [piece, cell] : c.after) {
            EXPECT_EQ(b[piece], cell) << piece;
        }
    }
}

TEST_F(SlidingGridTest, APressThatMovesNothingKeepsThePuzzlesInputAndMakesItsSound) {
    size_t before = changes();
    press(Left);
    EXPECT_EQ(changes(), before + 1);
    EXPECT_FALSE(grid()->moving());
    EXPECT_TRUE(grid()->mouseChildren()) << "the buttons still take presses";
    press(Up);
    EXPECT_TRUE(grid()->moving()) << "the next press moves at once";
}

TEST_F(SlidingGridTest, DuringAMoveTheButtonsAreDeadButTheGameIsNot) {
    press(Right);
    h.advance(100);
    EXPECT_TRUE(grid()->moving());
    EXPECT_FALSE(sceneClip()->inputLocked()) << "the game's input lock is not used";
    size_t before = changes();
    // Tapped by its position on the screen, since this press is expected to have no effect. The
    // clock then runs kMoveMs on top of the first 100 ms, so the first move has ended when the
    // board is read.
    engine::Point at;
    ASSERT_TRUE(h.centerOf(button(Up), at).ok);
    h.tapAt(at);
    h.advance(SlidingGrid::kMoveMs);
    EXPECT_EQ(changes(), before) << "the press during the move was not taken";
    EXPECT_EQ(board(), with(kStart, {{"m1", "h22"}}));
    EXPECT_FALSE(grid()->moving());
    press(Up);
    EXPECT_TRUE(grid()->moving()) << "and the buttons live again";
}

TEST_F(SlidingGridTest, TheShortestSolutionBringsTheKeyOntoTheLockAndShowsTheNextView) {
    // Stops one press short, with the key on h92 beside the lock. The last press is made without
    // play() so that the fade can be seen in the middle of the move.
    for (size_t i = 0; i + 1 < std::size(kSolution); ++i) {
        play({kSolution[i]});
    }
    EXPECT_EQ(board()["m1"], "h92");
    EXPECT_FALSE(state().slidingGridSolved);
    press(Right);
    h.advance(SlidingGrid::kStepMs);
    engine::DisplayObject* key = grid()->child("m1");
    EXPECT_LT(key->alpha(), 0.2) << "the key fades as it comes onto the lock";
    // Ends 20 ms after the move does: the win has been taken, but the wait before the next view is
    // still running.
    h.advance(SlidingGrid::kMoveMs - SlidingGrid::kStepMs + 20);
    EXPECT_TRUE(state().slidingGridSolved);
    EXPECT_TRUE(grid()->solved());
    EXPECT_EQ(h.audio().played("puzsound").size(), 1u);
    EXPECT_FALSE(key->visible());
    EXPECT_EQ(h.findAs<engine::Clip>("gameAll.games.board.lock.dd")->currentFrame(), 2);
    size_t before = changes();
    press(Left);
    EXPECT_EQ(changes(), before) << "the solved board takes no press";
    h.advance(SlidingGrid::kOpenWaitMs);
    EXPECT_EQ(view(), "f45");
    h.advance(1000);
    EXPECT_TRUE(state().gridCompartmentOpened) << "the fixture of f45 opened on its first showing";

    sceneClip()->showView("f3");
    LR_TAP("gameAll.games.m26");
    EXPECT_EQ(view(), "f45") << "the solved board passes straight on";
}

TEST_F(SlidingGridTest, ComingBackBeforeTheWinFindsTheStartLayoutAgain) {
    play({Right, Up, Down});
    // Without a changed board the comparison at the end would prove nothing. Up and Down do not
    // cancel out, as the other pieces go the same way on both.
    ASSERT_NE(board(), kStart);
    LR_TAP("gameAll.games.cbtn");
    EXPECT_EQ(view(), "f3");
    LR_TAP("gameAll.games.m26");
    EXPECT_EQ(board(), kStart);
}

TEST_F(SlidingGridTest, LeavingDuringAMoveOrTheWaitAfterTheWinPullsThePlayerNowhere) {
    for (size_t i = 0; i + 1 < std::size(kSolution); ++i) {
        play({kSolution[i]});
    }
    press(Right);
    // The move is still under way here; the 2000 ms after leaving give it ample time to finish if
    // it were still running.
    h.advance(200);
    LR_TAP("gameAll.games.cbtn");
    h.advance(2000);
    EXPECT_EQ(view(), "f3") << "the move died with the board";
    EXPECT_FALSE(state().slidingGridSolved) << "it never reached the lock";
    LR_TAP("gameAll.games.m26");
    EXPECT_EQ(board(), kStart);

    // play() returns about 50 ms after the last move, so the board is solved and the player leaves
    // during the wait for "f45".
    for (Button b : kSolution) {
        play({b});
    }
    ASSERT_TRUE(state().slidingGridSolved);
    LR_TAP("gameAll.games.cbtn");
    h.advance(2000);
    EXPECT_EQ(view(), "f3") << "the wait died with the board";
    LR_TAP("gameAll.games.m26");
    EXPECT_EQ(view(), "f45") << "the next showing passes on";
}

} // namespace
