/*
 * Plays the tile panel behind hotspot m24 through taps and a stepped clock, and checks the game
 * state, the lit tiles, the sounds and the inventory bar. The unfolded paper has to be in the bar
 * before the panel is opened, since opening the panel lays the paper down and makes the tiles
 * live. From there the tests follow the path to its last tile, the wait and the opening panel, or
 * leave on the way and come back. The solved flag is never set by hand here, only reached by
 * tapping.
 */
#include "support/game_fixture.h"

#include "puzzles/digit_grid.h"

#include <array>

using lockroom_test::GameTest;
using puzzles::DigitGrid;

namespace {

// The tiles in the order the unfolded paper numbers them.
constexpr std::array<int, 19> kPath{1,  2,  3,  4,  5,  7,  8,  13, 14, 10,
                                    11, 15, 16, 21, 19, 18, 22, 27, 26};

class DigitGridTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
    // The paper unfolded and in the bar as Abpaper1.
    void unfoldPaper() {
        // The flag and the bar entry are set together: the tests check both the slide onto the
        // panel and the paper's slot in the bar.
        state().paperUnfolded = true;
        engine::DisplayObject* paper = paperSlot();
        paper->setVisible(true);
        sceneClip()->inventory().add(paper);
    }
    // Goes through "f3" first, so a call while the panel is still showing starts a new attempt
    // too. The wrong-tap cases rely on this, as they do not call leave().
    void open() {
        sceneClip()->showView("f3");
        LR_TAP("gameAll.games.m24");
    }
    void leave() { LR_TAP("gameAll.games.downbtn"); }
    engine::DisplayObject* paperSlot() { return sceneClip()->inventory().slot("Abpaper1"); }
    engine::Clip* grid() { return h.findAs<engine::Clip>("gameAll.games.door"); }
    std::string tilePath(int n) { return "gameAll.games.door.d" + std::to_string(n); }
    void tap(std::initializer_list<int> tiles) {
        for (int n : tiles) {
            LR_TAP(tilePath(n));
        }
    }
    // The index is not checked, so count may be at most kPath.size(). tapPath(7) ends on tile 8,
    // and the next right tile is then kPath[7], tile 13.
    void tapPath(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            LR_TAP(tilePath(kPath[i]));
        }
    }
    // Walks the tiles by number, so the result is in ascending order whatever the order of the
    // taps. Expected lists must be sorted the same way.
    std::vector<int> lit() {
        std::vector<int> v;
        for (int n = 1; n <= DigitGrid::kTiles; ++n) {
            if (h.findAs<engine::Clip>(tilePath(n))->currentFrame() == DigitGrid::kLit) {
                v.push_back(n);
            }
        }
        return v;
    }
    std::string view() { return sceneClip()->currentLabel(); }
};

TEST_F(DigitGridTest, BeforeThePaperIsUnfoldedTheTilesAreDead) {
    open();
    tap({1, 2});
    EXPECT_TRUE(lit().empty());
    EXPECT_TRUE(h.audio().played("change").empty());
    EXPECT_FALSE(state().digitPaperInPlace);
    EXPECT_FALSE(shown("gameAll.games.door.paper1"));
}

TEST_F(DigitGridTest, TheUnfoldedPaperSlidesOntoThePanelOnceAndLiesThereAfter) {
    unfoldPaper();
    open();
    EXPECT_TRUE(state().digitPaperInPlace);
    EXPECT_FALSE(paperSlot()->visible()) << "the paper has left the hand for the panel";
    engine::DisplayObject* paper = h.find("gameAll.games.door.paper");
    double startX = paper->x();
    tap({1});
    EXPECT_EQ(lit(), std::vector<int>{1}) << "the tiles take taps during the slide";
    h.advance(1000);
    EXPECT_GT(paper->x(), startX);
    EXPECT_LT(paper->x(), DigitGrid::kPaperX);
    // The clock now stands at 2100 ms: the checks at 1000 ms fell inside the slide, these come
    // after its end.
    h.advance(1100);
    EXPECT_DOUBLE_EQ(paper->x(), DigitGrid::kPaperX);
    EXPECT_DOUBLE_EQ(paper->y(), DigitGrid::kPaperY);

    leave();
    EXPECT_TRUE(paperSlot()->visible()) << "the down button gives it back";
    open();
    EXPECT_TRUE(shown("gameAll.games.door.paper1"));
    EXPECT_DOUBLE_EQ(h.find("gameAll.games.door.paper")->x(), startX) << "no second slide";
    EXPECT_FALSE(paperSlot()->visible());
    EXPECT_TRUE(lit().empty()) << "a new attempt";
}

// Only the order of the taps counts: a wrong tap puts out what is lit unless the tap
// before was wrong too, and the path starts again from its first tile.
TEST_F(DigitGridTest, AWrongTapStartsThePathAgain) {
    struct Case {
        const char* what;
        std::vector<int> taps;
        std::vector<int> litAfter;
    };
    // Traced for 1, 2, 9, 12: 9 is wrong after a right tap, so 1, 2 and 9 go out; 12 is wrong
    // after a wrong tap, so nothing is put out and 12 stays lit. The path then waits for tile 1
    // again, and 1, 2, 3 light up beside 12.
    const Case cases[] = {
        {"five right, then d6: all out, d6 too", {1, 2, 3, 4, 5, 6}, {}},
        {"and the next right tap is d1", {1, 2, 3, 4, 5, 6, 1, 2}, {1, 2}},
        {"two wrong in a row: the second stays lit", {1, 2, 9, 12}, {12}},
        {"and is not counted", {1, 2, 9, 12, 1, 2, 3}, {1, 2, 3, 12}},
        {"a lit tile tapped again is wrong", {1, 1}, {}},
        {"a wrong first tap puts itself out", {6}, {}},
    };
    unfoldPaper();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        for (int n : c.taps) {
            LR_TAP(tilePath(n));
        }
        EXPECT_EQ(lit(), c.litAfter);
    }
}

TEST_F(DigitGridTest, LeavingInTheMiddleOfThePathStartsItAgain) {
    unfoldPaper();
    open();
    tapPath(7);
    leave();
    open();
    EXPECT_TRUE(lit().empty());
    // Tile 13 would light if the seven taps were still counted. As a wrong first tap it puts
    // itself out, and the whole path can follow from tile 1.
    LR_TAP(tilePath(kPath[7]));
    EXPECT_TRUE(lit().empty()) << "the eighth tile is wrong on a new attempt";
    tapPath(kPath.size());
    EXPECT_TRUE(state().digitGridSolved);
}

TEST_F(DigitGridTest, TheNineteenthRightTapSolvesAtOnceAndThePanelOpensHalfASecondLater) {
    unfoldPaper();
    open();
    tapPath(kPath.size() - 1);
    EXPECT_FALSE(state().digitGridSolved);
    LR_TAP(tilePath(kPath.back()));
    EXPECT_TRUE(state().digitGridSolved);
    EXPECT_FALSE(sceneClip()->inventory().holds("Abpaper1")) << "the paper is used up";
    EXPECT_FALSE(sceneClip()->inputLocked()) << "no input lock while it waits";
    size_t sounds = h.audio().played("change").size();
    LR_TAP(tilePath(6));
    EXPECT_EQ(h.audio().played("change").size(), sounds) << "the tiles are dead now";
    // The two steps end 50 ms before and 50 ms after the wait, whatever value the constant has.
    h.advance(DigitGrid::kOpenWaitMs - 50);
    EXPECT_EQ(grid()->currentFrame(), 1);
    h.advance(100);
    EXPECT_EQ(h.audio().played("door").size(), 1u) << "the panel swings open";
    h.advance(1500);
    EXPECT_EQ(grid()->currentLabel(), "a3");
    LR_TAP("gameAll.games.door.yellowball");
    h.advance(1000);
    EXPECT_TRUE(state().yellowBallTaken);
}

TEST_F(DigitGridTest, APlayerWhoLeavesBeforeThePanelOpensFindsItOpenAndThePaperGone) {
    unfoldPaper();
    open();
    tapPath(kPath.size());
    // Still inside the wait, so the panel has not begun to open when the player leaves; the 1000
    // ms after that run past its end.
    h.advance(200);
    leave();
    h.advance(1000);
    EXPECT_EQ(view(), "f3");
    EXPECT_FALSE(sceneClip()->inventory().holds("Abpaper1"));
    EXPECT_FALSE(paperSlot()->visible());
    open();
    EXPECT_EQ(grid()->currentLabel(), "a3");
    EXPECT_EQ(sceneClip()->inventory().count(), 0u) << "no empty cell left in the bar";
}

} // namespace
