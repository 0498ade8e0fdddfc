/*
 * Plays two events of the room that take time: a pressed switch that changes its picture later,
 * and the exit door, which opens on the main wall and ends the game. Both tests enter views, then
 * move the time on with h.advance().
 */
#include "support/game_fixture.h"

using lockroom_test::GameTest;

namespace {

class SwitchAndDoor : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
};

TEST_F(SwitchAndDoor, TheSwitchTurnsOnAfterADelayEvenIfTheViewIsLeft) {
    sceneClip()->gotoAndStop("f1");
    LR_TAP("gameAll.games.m10");
    ASSERT_EQ(sceneClip()->currentLabel(), "f42");
    LR_TAP("gameAll.games.wallSwitch.mc");
    EXPECT_TRUE(state().switchPressed);
    EXPECT_EQ(h.audio().played("fix").size(), 1u);
    EXPECT_EQ(h.findAs<engine::Clip>("gameAll.games.wallSwitch")->currentFrame(), 1);
    // The view is left while the switch still shows frame 1, so the wait runs out elsewhere; the
    // clue counts as seen only on the return.
    LR_TAP("gameAll.games.downbtn");
    h.advance(400);
    EXPECT_FALSE(state().switchClueSeen);
    LR_TAP("gameAll.games.m10");
    EXPECT_EQ(h.findAs<engine::Clip>("gameAll.games.wallSwitch")->currentFrame(), 2);
    EXPECT_TRUE(state().switchClueSeen);
    EXPECT_EQ(h.audio().played("fix").size(), 1u) << "no sound on a later visit";
    EXPECT_NE(h.blockedReason("gameAll.games.wallSwitch.mc"), "") << "nothing more to press";
}

TEST_F(SwitchAndDoor, TheDoorOpensOnMainOnceUnlockedAndTheGameEnds) {
    auto* door = h.findAs<engine::Clip>("gameAll.games.exitDoor.door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->currentFrame(), 1);
    state().cardLockSolved = true;
    // Main is left and shown again so that the door meets the flag just set.
    sceneClip()->gotoAndStop("f1");
    sceneClip()->gotoAndStop("main");
    EXPECT_TRUE(sceneClip()->inputLocked());
    EXPECT_FALSE(shown("gameAll.games.rightbtn"));
    h.advance(700);
    EXPECT_EQ(screen(), "cong");
    EXPECT_TRUE(state().gameCompleted);
}

} // namespace
