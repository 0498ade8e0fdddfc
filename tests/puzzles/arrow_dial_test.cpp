/*
 * Plays the four-dial arrow lock of view "f31" with taps and stepped time, and checks the labels,
 * state flags, input hold and bar item that follow. The fixture opens a fresh lock before each
 * test and turns a dial one tap at a time, with a rest after each. A full setting opens the lock
 * only if arrowClueSeen is already true when the last dial comes to rest, so a test that wants it
 * open sets that flag or visits "f30" first.
 */
#include "support/game_fixture.h"

#include "puzzles/arrow_dial.h"

#include <array>

using lockroom_test::GameTest;
using puzzles::ArrowDial;

namespace {

// Taps from the start that set each dial as the arrow box shows.
constexpr std::array<int, 4> kTaps{8, 3, 6, 7};
constexpr int kRestMs = 400; // the longest turn comes to rest within this

class ArrowDialTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
        // The arrow box, seen once, is in the bar as Arrowbox1.
        engine::DisplayObject* box = sceneClip()->inventory().slot("Arrowbox1");
        box->setVisible(true);
        sceneClip()->inventory().add(box);
        open();
    }
    // Coming in from "f2" puts the dials back at frame 1, which the counts in kTaps rely on. Once
    // the lock is solved the same tap ends on "f32" instead.
    void open() {
        sceneClip()->showView("f2");
        LR_TAP("gameAll.games.m15");
    }
    std::string dialPath(int n) { return "gameAll.games.lockBox.lock.d" + std::to_string(n); }
    ArrowDial* dial(int n) { return h.findAs<ArrowDial>(dialPath(n)); }
    // Each tap gets its own rest because a moving dial holds input, so a tap sent straight after
    // another would meet that hold.
    void turn(int n, int taps) {
        for (int i = 0; i < taps; ++i) {
            LR_TAP(dialPath(n));
            h.advance(kRestMs);
        }
    }
    void setCombination() {
        for (int n = 1; n <= 4; ++n) {
            // Dials are numbered from 1 and kTaps from 0: d1 takes kTaps[0], 8 taps, and d4 takes
            // kTaps[3], 7 taps.
            turn(n, kTaps[n - 1]);
        }
    }
    // Sets all but the last step, then taps it and lets time run to the moment it rests.
    void solveToTheMoment() {
        for (int n = 1; n <= 4; ++n) {
            turn(n, n == 4 ? kTaps[n - 1] - 1 : kTaps[n - 1]);
        }
        LR_TAP(dialPath(4));
        // Stopping when d4 no longer plays keeps the loop from running forever if the setting is
        // not recognised; the caller's assertion then fails.
        while (!state().arrowLockSolved && dial(4)->isPlaying()) {
            h.advanceFrame();
        }
    }
    std::string view() { return sceneClip()->currentLabel(); }
};

TEST_F(ArrowDialTest, ATapTurnsTheDialOneStepWhileTheGameWaitsAndTheNinthComesRoundAgain) {
    LR_TAP(dialPath(2));
    h.advanceFrame();
    EXPECT_TRUE(sceneClip()->inputLocked()) << "the turn holds input";
    EXPECT_EQ(h.audio().played("change").size(), 1u);
    h.advance(kRestMs);
    EXPECT_FALSE(sceneClip()->inputLocked()) << "and gives it back at rest";
    EXPECT_EQ(dial(2)->currentLabel(), "b1");
    turn(2, 7);
    EXPECT_EQ(dial(2)->currentLabel(), "b8") << "a full circle";
    turn(2, 1);
    EXPECT_EQ(dial(2)->currentLabel(), "b1") << "the ninth tap plays the first turn again";
    // The first step runs from frame 1 to rest on frame 8, so the ninth tap ends there too and not
    // on frame 1.
    EXPECT_EQ(dial(2)->currentFrame(), 8);
    EXPECT_EQ(dial(1)->currentFrame(), 1) << "the other dials stand still";
}

TEST_F(ArrowDialTest, TheCombinationDoesNothingUntilTheClueIsSeenAndMustThenBeSetAgain) {
    setCombination();
    EXPECT_FALSE(state().arrowLockSolved);
    EXPECT_EQ(view(), "f31");
    EXPECT_FALSE(sceneClip()->inputLocked());

    sceneClip()->showView("f30");
    EXPECT_TRUE(state().arrowClueSeen) << "the arrow box's view is the clue";
    open();
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(dial(n)->currentFrame(), 1) << "dial " << n << " starts again";
    }
    turn(1, 1);
    EXPECT_FALSE(state().arrowLockSolved) << "the earlier setting is gone";
    turn(1, 7);
    for (int n = 2; n <= 4; ++n) {
        turn(n, kTaps[n - 1]);
    }
    EXPECT_TRUE(state().arrowLockSolved);
}

// Whichever dial comes to rest last, the combination is recognised at that moment, not at
// the tap that started its turn.
TEST_F(ArrowDialTest, TheLockOpensWhenTheLastDialComesToRest) {
    state().arrowClueSeen = true;
    for (int last = 1; last <= 4; ++last) {
        SCOPED_TRACE("last dial d" + std::to_string(last));
        // Without the reset the second round would find the lock solved, and open() would pass on
        // to "f32" with no dials to turn.
        state().resetForNewGame();
        state().arrowClueSeen = true;
        open();
        for (int n = 1; n <= 4; ++n) {
            // With last = 1 the dials get 7, 3, 6 and 7 taps here, and the tap below is the eighth
            // of d1.
            turn(n, n == last ? kTaps[n - 1] - 1 : kTaps[n - 1]);
        }
        LR_TAP(dialPath(last));
        EXPECT_FALSE(state().arrowLockSolved) << "not while it turns";
        h.advance(kRestMs);
        EXPECT_TRUE(state().arrowLockSolved);
        h.advance(1000);
        EXPECT_EQ(view(), "f32");
    }
}

TEST_F(ArrowDialTest, SolvedTheGameWaitsHalfASecondThenFixtureSevenOpensAndTakesTheBox) {
    // The lock is already on show, so setting the flag now also checks that the clue is looked up
    // during play, not just when the view opens.
    state().arrowClueSeen = true;
    // setCombination() would let the full kRestMs pass after the last tap and use up part of the
    // wait that is measured below.
    solveToTheMoment();
    ASSERT_TRUE(state().arrowLockSolved);
    engine::DisplayObject* box = sceneClip()->inventory().slot("Arrowbox1");
    EXPECT_FALSE(box->visible());
    EXPECT_TRUE(sceneClip()->inventory().holds("Arrowbox1")) << "hidden, still held";
    h.advance(puzzles::ArrowDialLock::kOpenWaitMs - 50);
    EXPECT_EQ(view(), "f31");
    EXPECT_TRUE(sceneClip()->inputLocked()) << "input stays held before f32";
    // The two steps bracket the wait: 50 ms before its end the view is still "f31", 50 ms after it
    // "f32".
    h.advance(100);
    EXPECT_EQ(view(), "f32");
    h.advance(100);
    EXPECT_TRUE(sceneClip()->inputLocked()) << "and while fixture 7 opens";
    EXPECT_FALSE(sceneClip()->inventory().holds("Arrowbox1"));
    h.advance(1000);
    EXPECT_EQ(h.findAs<engine::Clip>("gameAll.games.door")->currentLabel(), "a3");
    EXPECT_FALSE(sceneClip()->inputLocked());

    sceneClip()->showView("f2");
    LR_TAP("gameAll.games.m15");
    EXPECT_EQ(view(), "f32") << "the solved lock passes straight on";
}

TEST_F(ArrowDialTest, TheWaitBeforeF32DiesWithTheLockAndTheNextShowingPassesOn) {
    state().arrowClueSeen = true;
    setCombination();
    ASSERT_TRUE(state().arrowLockSolved);
    // At most 400 ms of rest and these 100 ms have passed since the last tap, so the half second
    // counted from the dial's rest is still running when the view changes.
    h.advance(100);
    sceneClip()->showView("f2");
    h.advance(1000);
    EXPECT_EQ(view(), "f2");
    sceneClip()->showView("f31");
    EXPECT_EQ(view(), "f32");
    h.advance(1500);
    EXPECT_EQ(h.findAs<engine::Clip>("gameAll.games.door")->currentLabel(), "a3");
    EXPECT_FALSE(sceneClip()->inputLocked()) << "fixture 7's run gives input back";
}

} // namespace
