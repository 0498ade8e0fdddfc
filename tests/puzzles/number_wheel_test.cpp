/*
 * Opens the number box in view "f47" by tapping its four wheels and checks when the lock gives
 * way, what it costs and what it offers. Each wheel shows its digit as a clip frame and starts at
 * frame 1 on every showing, so the tests count taps from there. The right number works only once
 * the clue has been seen, and a solved lock stays solved in the state, which a later showing
 * reads. Tests that change the state by hand therefore do so before they call show().
 */
#include "support/game_fixture.h"

#include "puzzles/number_wheel.h"

#include <string>
#include <utility>
#include <vector>

using lockroom_test::GameTest;
using puzzles::NumberWheelLock;

namespace {

const char* kLock = "gameAll.games.box.lock";

class NumberWheels : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
        hold("Paper2469");
        show();
    }
    // The slot is made visible as well as added, since the tests look at both the bar's contents
    // and the slot's visibility.
    void hold(const char* item) {
        engine::DisplayObject* slot = sceneClip()->inventory().slot(item);
        slot->setVisible(true);
        sceneClip()->inventory().add(slot);
    }
    // "f47" afresh, as pressing the number box again opens it.
    void show() {
        // Leaving for "main" makes the second jump enter "f47" anew even when it is the current
        // view, which puts the wheels back to frame 1.
        sceneClip()->gotoAndStop("main");
        sceneClip()->gotoAndStop("f47");
    }
    engine::Clip* lock() { return h.findAs<engine::Clip>(kLock); }
    static std::string wheel(const std::string& l) { return std::string(kLock) + "." + l; }
    int frameOf(const std::string& l) { return h.findAs<engine::Clip>(wheel(l))->currentFrame(); }
    void turn(const std::string& l, int taps) {
        for (int i = 0; i < taps; ++i) {
            LR_TAP(wheel(l));
        }
    }
    // 2, 5, 6, 9, the wheels set in the given order.
    void setRight(const std::vector<std::string>& order) {
        for (const std::string& l : order) {
            // The taps equal the digit only for wheels that stand at their start; on a turned
            // wheel they add up. Every label other than "l1" to "l3" gets nine taps, so "l4" is
            // the only other one to pass.
            turn(l, l == "l1" ? 2 : l == "l2" ? 5 : l == "l3" ? 6 : 9);
        }
    }
};

TEST_F(NumberWheels, TheNumberOfThePaperOpensTheBoxHalfASecondAfterTheLastTapInAnyOrder) {
    const std::vector<std::vector<std::string>> orders{{"l1", "l2", "l3", "l4"},
                                                       {"l4", "l3", "l2", "l1"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front() + " first");
        // Cleared before show(), or the second order would find the box open at once and have no
        // wheels to turn.
        state().numberWheelsSolved = false;
        state().wheelClueSeen = true;
        show();
        setRight(order);
        EXPECT_TRUE(state().numberWheelsSolved);
        EXPECT_FALSE(sceneClip()->inventory().holds("Paper2469")) << "the paper is used up";
        EXPECT_FALSE(sceneClip()->inventory().slot("Paper2469")->visible());
        int before = frameOf("l1");
        LR_TAP(wheel("l1"));
        EXPECT_EQ(frameOf("l1"), before) << "the wheels are dead";
        // 450 ms and then 100 ms more: the checks fall on either side of the half second.
        h.advance(450);
        EXPECT_EQ(lock()->currentFrame(), NumberWheelLock::kLocked);
        h.advance(100);
        EXPECT_EQ(lock()->currentFrame(), NumberWheelLock::kOpen);
        EXPECT_TRUE(shown(std::string(kLock) + ".card30"));
        EXPECT_TRUE(shown(std::string(kLock) + ".mainkey"));
    }
    EXPECT_EQ(h.audio().played("click").size(), 2u * (2 + 5 + 6 + 9))
        << "a click for every turn, none on a dead wheel";
}

TEST_F(NumberWheels, AWheelTurnedPastItsNumberComesBackOnlyByReopeningTheBox) {
    state().wheelClueSeen = true;
    show();
    // One tap too many, so "l1" stands on 3 while the other wheels are right.
    turn("l1", 3);
    setRight({"l2", "l3", "l4"});
    EXPECT_FALSE(state().numberWheelsSolved);
    // Nine taps from setRight and five more: the wheel stops at its last frame and does not go
    // round to the first.
    turn("l4", 5);
    EXPECT_EQ(frameOf("l4"), NumberWheelLock::kDigits) << "the last digit stays";
    show();
    for (const char* l : {"l1", "l2", "l3", "l4"}) {
        EXPECT_EQ(frameOf(l), 1) << l;
    }
    setRight({"l1", "l2", "l3", "l4"});
    EXPECT_TRUE(state().numberWheelsSolved);
}

TEST_F(NumberWheels, TheNumberDoesNothingBeforeThePaperIsRead) {
    setRight({"l1", "l2", "l3", "l4"});
    // Well past the half second, so an opening that was merely waiting would have shown by now.
    h.advance(1000);
    EXPECT_FALSE(state().numberWheelsSolved);
    EXPECT_EQ(lock()->currentFrame(), NumberWheelLock::kLocked);
    EXPECT_TRUE(sceneClip()->inventory().holds("Paper2469"));

    // Showing this view is what marks the clue as seen; the flag is not set by hand here.
    sceneClip()->gotoAndStop("f51");
    ASSERT_TRUE(state().wheelClueSeen);
    show();
    EXPECT_EQ(frameOf("l1"), 1) << "the wheels start again";
    setRight({"l1", "l2", "l3", "l4"});
    EXPECT_TRUE(state().numberWheelsSolved);
}

TEST_F(NumberWheels, TheOpenBoxOffersWhatIsLeftOfItsContents) {
    state().numberWheelsSolved = true;
    show();
    EXPECT_EQ(lock()->currentFrame(), NumberWheelLock::kOpen) << "open at once";
    LR_TAP(std::string(kLock) + ".card30");
    h.advance(1000);
    EXPECT_TRUE(state().card30Taken);
    EXPECT_TRUE(sceneClip()->inventory().holds("Card30"));
    show();
    EXPECT_FALSE(shown(std::string(kLock) + ".card30"));
    EXPECT_TRUE(shown(std::string(kLock) + ".mainkey"));
    LR_TAP(std::string(kLock) + ".mainkey");
    h.advance(1000);
    EXPECT_TRUE(state().mainKeyTaken);
    EXPECT_TRUE(sceneClip()->inventory().holds("Mainkey"));
}

} // namespace
