/*
 * Plays the three colour dials of view "f43" and the door they open, by taps and stepped time.
 * Each dial has four steps, the last leading back to its first colour, and the lock compares all
 * three whenever one comes to rest, provided switchClueSeen is set. A match sets colourDialsSolved
 * at once, and the door swings open half a second later. The tests count taps from the first
 * colour, so they call show() before setting a combination.
 */
#include "support/game_fixture.h"

#include "puzzles/colour_dial.h"

#include <string>
#include <vector>

using lockroom_test::GameTest;
using puzzles::ColourDial;

namespace {

class ColourDials : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
        show();
    }
    // "f43" afresh, as a player coming back to it from its wall.
    void show() {
        // Going to "f2" first makes the player really leave the view; the unsolved lock then comes
        // back with its dials on frame 1.
        sceneClip()->gotoAndStop("f2");
        sceneClip()->gotoAndStop("f43");
    }
    static std::string path(const std::string& dial) { return "gameAll.games.door." + dial; }
    engine::Clip* lock() { return h.findAs<engine::Clip>("gameAll.games.door"); }
    ColourDial* dial(const std::string& name) { return h.findAs<ColourDial>(path(name)); }
    // Taps a dial and lets its step run to rest.
    void turn(const std::string& name, int taps) {
        // 400 ms outlasts one step, so the next tap finds the dial at rest and input free again.
        for (int i = 0; i < taps; ++i) {
            LR_TAP(path(name));
            h.advance(400);
        }
    }
    // The clue's colours, d1 red, d2 green, d3 blue, set in the given order.
    void setRight(const std::vector<std::string>& order) {
        for (const std::string& d : order) {
            // The number of taps belongs to the dial, not to its place in the order: d1 rests on
            // a4 after 3 taps, d2 on a2 after 1, d3 on a3 after 2.
            turn(d, d == "d1" ? 3 : d == "d2" ? 1 : 2);
        }
    }
};

TEST_F(ColourDials, EachTapTurnsADialOnAndTheFourthBringsItBackWithoutHoldingInput) {
    const char* rests[] = {"a2", "a3", "a4"};
    for (int step = 1; step <= 3; ++step) {
        LR_TAP(path("d2"));
        h.advanceFrame();
        EXPECT_TRUE(sceneClip()->inputLocked()) << "step " << step << " holds input";
        EXPECT_NE(h.blockedReason(path("d1")), "") << "the other dials too";
        h.advance(400);
        EXPECT_FALSE(sceneClip()->inputLocked());
        // Step 1 rests on a2, so the label is one ahead of the step number; the fourth step has no
        // such label and ends on frame 1.
        EXPECT_EQ(dial("d2")->currentLabel(), rests[step - 1]);
        EXPECT_EQ(dial("d2")->lastStep, step);
    }
    LR_TAP(path("d2"));
    h.advanceFrame();
    EXPECT_FALSE(sceneClip()->inputLocked()) << "the way back holds nothing";
    EXPECT_EQ(dial("d2")->currentLabel(), "b4");
    h.advance(400);
    EXPECT_EQ(dial("d2")->currentFrame(), 1) << "back to the first colour";
    EXPECT_EQ(dial("d2")->lastStep, 4);
    EXPECT_EQ(h.audio().played("change").size(), 4u);
    EXPECT_EQ(dial("d1")->currentFrame(), 1) << "the other dials did not move";

    // Tapped again while it runs back: the next step starts at once from the start.
    LR_TAP(path("d2"));
    h.advance(400);
    LR_TAP(path("d2"));
    h.advance(400);
    LR_TAP(path("d2"));
    h.advance(400);
    LR_TAP(path("d2"));
    // A single frame leaves the dial in the middle of b4. As that step does not hold input, the
    // next tap gets through and lastStep goes from 4 to 1.
    h.advanceFrame();
    LR_TAP(path("d2"));
    EXPECT_EQ(dial("d2")->lastStep, 1);
    EXPECT_EQ(dial("d2")->currentLabel(), "b1");
    h.advance(400);
    EXPECT_EQ(dial("d2")->currentLabel(), "a2");
}

TEST_F(ColourDials, TheRightColoursDoNothingBeforeTheClueAndOpenTheLockAfterIt) {
    setRight({"d1", "d2", "d3"});
    // One second is twice the wait before the door opens, so a lock that had accepted the colours
    // would have moved by now.
    h.advance(1000);
    EXPECT_FALSE(state().colourDialsSolved) << "the clue was not seen";
    EXPECT_EQ(lock()->currentFrame(), 1);

    sceneClip()->gotoAndStop("f1");
    LR_TAP("gameAll.games.m10");
    LR_TAP("gameAll.games.wallSwitch.mc");
    h.advance(400);
    ASSERT_TRUE(state().switchClueSeen);
    show();
    for (const char* d : {"d1", "d2", "d3"}) {
        EXPECT_EQ(dial(d)->currentFrame(), 1) << d << " starts from the first colour again";
    }
    setRight({"d1", "d2"});
    // d3 needs two taps, so this one leaves it on a2 with the other two dials right.
    turn("d3", 1);
    EXPECT_FALSE(state().colourDialsSolved) << "d3 one short";
    turn("d3", 1);
    EXPECT_TRUE(state().colourDialsSolved);
    EXPECT_EQ(lock()->currentFrame(), 1) << "it waits half a second";
    LR_TAP(path("d1"));
    // A dial that still answered would have left a4 for b4, its way back to the first colour.
    EXPECT_EQ(dial("d1")->currentLabel(), "a4") << "the dials are dead";
    // With the 400 ms spent in turn(), 800 ms have passed since the last tap, which is beyond the
    // half second even when counted from the dial's rest.
    h.advance(400);
    EXPECT_GT(lock()->currentFrame(), 1) << "then the door swings open";
    h.advance(600);
    EXPECT_EQ(lock()->currentLabel(), "a3");
    EXPECT_TRUE(shown("gameAll.games.door.icon2"));
    LR_TAP("gameAll.games.door.icon2");
    h.advance(800);
    EXPECT_TRUE(state().icon2Taken);

    show();
    EXPECT_EQ(lock()->currentLabel(), "a3") << "solved for good";
}

// The lock is tested whenever a dial comes to rest, so the last dial set may be any.
TEST_F(ColourDials, TheCombinationIsRecognisedWhicheverDialIsSetLast) {
    const std::vector<std::vector<std::string>> orders{
        {"d2", "d3", "d1"}, {"d3", "d1", "d2"}, {"d1", "d2", "d3"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.back() + " last");
        // The flag is cleared before show(), because a solved lock comes back open and the taps of
        // this round would have no fresh dials to set.
        state().colourDialsSolved = false;
        state().switchClueSeen = true;
        show();
        setRight(order);
        EXPECT_TRUE(state().colourDialsSolved);
    }
}

// Once open, the lock shows the colours that opened it wherever its leaf comes back: closed
// again, opened again, and shown afresh closed, and nothing in that opens it a second time.
TEST_F(ColourDials, ClosedAndOpenedAgainTheDialsShowTheColoursThatOpenedIt) {
    state().switchClueSeen = true;
    show();
    setRight({"d1", "d2", "d3"});
    h.advance(1500);
    ASSERT_EQ(lock()->currentLabel(), "a3");
    // A failed ASSERT inside the lambda leaves just the lambda, not the test. It is there to stop
    // the next line from using a null dial when the leaf's dials are not on show.
    auto expectSolution = [&](const char* when) {
        for (auto [d, rest] : {std::pair{"d1", "a4"}, {"d2", "a2"}, {"d3", "a3"}}) {
            ASSERT_NE(dial(d), nullptr) << d << " " << when;
            EXPECT_EQ(dial(d)->currentLabel(), rest) << d << " " << when;
        }
    };
    LR_TAP("gameAll.games.door.icon2");
    h.advance(800);
    LR_TAP("gameAll.games.door.d12close");
    h.advanceFrame();
    expectSolution("as the leaf closes");
    // This also outlasts the half-second wait, so a lock that recognised its own colours a second
    // time would have begun to open and would not rest on a5.
    h.advance(1500);
    ASSERT_EQ(lock()->currentLabel(), "a5");
    expectSolution("closed again");
    show();
    // A solved lock comes back as it was left: closed here on a5, whereas one left open is shown
    // on a3.
    ASSERT_EQ(lock()->currentLabel(), "a5");
    expectSolution("shown afresh, closed again");
    LR_TAP("gameAll.games.door.d12again");
    h.advanceFrame();
    expectSolution("as it opens again");
    h.advance(1500);
    EXPECT_EQ(lock()->currentLabel(), "a3");
    EXPECT_EQ(h.audio().played("door").size(), 3u) << "opened, closed, opened: no run more";
}

} // namespace
