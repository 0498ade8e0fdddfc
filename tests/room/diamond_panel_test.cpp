/*
 * Checks the panel in "f13", which takes three diamonds and then opens on a key holder, together
 * with its twins on the wall "f1". The first test plays it with real drags, in a new game for each
 * order. The others set the flags directly and then look at the wall or enter the panel, which
 * must show the matching state without replaying the steps.
 */
#include "support/game_fixture.h"

#include "room/diamond_panel.h"

#include <algorithm>
#include <array>

using lockroom_test::GameTest;

namespace {

class DiamondPanel : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
    void freshGame() {
        // The old game is destroyed before the next one is built on the same stage; assigning
        // alone would construct the new one while the old still lived.
        game.reset();
        game = std::make_unique<shell::Game>(h.stage(), library());
        h.advance(100);
        enterGame();
    }
    void give(const std::string& slot) {
        engine::DisplayObject* s = sceneClip()->inventory().slot(slot);
        s->setVisible(true);
        sceneClip()->inventory().add(s);
    }
    engine::Clip* clip(const std::string& path) {
        return h.findAs<engine::Clip>("gameAll.games." + path);
    }
    // Into "f13" from its wall, as a player goes.
    void enterPanel() {
        sceneClip()->gotoAndStop("f1");
        LR_TAP("gameAll.games.m7");
        ASSERT_EQ(sceneClip()->currentLabel(), "f13");
    }
    void leaveAndComeBack() {
        LR_TAP("gameAll.games.clbtn");
        LR_TAP("gameAll.games.m7");
    }
    void setDiamond(const std::string& slot) {
        give(slot);
        // Every diamond is dropped on the same area. The panel picks the socket from the diamond,
        // not from the point of the drop.
        auto r = h.drag("gameAll.games.speedControl." + slot, "gameAll.games.door.door1.hit");
        ASSERT_TRUE(r.ok) << r.message;
    }
};

// Which socket each diamond goes into.
std::string socketOf(const std::string& diamond) {
    // The numbers do not line up: the first diamond belongs in "a2", the second in "a3", and
    // whatever is left, here the third, in "a1".
    return diamond == "Diomand1" ? "a2" : diamond == "Diomand2" ? "a3" : "a1";
}

// In any order: two diamonds stay in their sockets across a new showing with the panel
// shut; the third opens it half a second later on the key holder with the ring.
TEST_F(DiamondPanel, TheThirdDiamondInAnyOrderOpensThePanelHalfASecondLater) {
    // Has to start in ascending order, since next_permutation stops after the last one; sorted,
    // the loop covers all 3! = 6 orders.
    std::array<std::string, 3> order{"Diomand1", "Diomand2", "Diomand3"};
    do {
        SCOPED_TRACE(order[0] + " " + order[1] + " " + order[2]);
        freshGame();
        enterPanel();
        setDiamond(order[0]);
        h.advance(500);
        setDiamond(order[1]);
        h.advance(500);
        leaveAndComeBack();
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(clip("door.door1." + socketOf(order[k]))->currentFrameLabel(), "a3");
        }
        EXPECT_EQ(clip("door.door1." + socketOf(order[2]))->currentFrame(), 1);
        EXPECT_EQ(clip("door")->currentFrame(), 1);

        setDiamond(order[2]);
        EXPECT_FALSE(sceneClip()->inputLocked()) << "a diamond socket holds no input";
        EXPECT_TRUE(state().allDiamondsPlaced);
        // The two steps bracket the delay: still shut at 450 ms, open at 550 ms. The flag above is
        // set at once and does not wait for it.
        h.advance(450);
        EXPECT_EQ(clip("door")->currentFrame(), 1);
        h.advance(100);
        EXPECT_EQ(clip("door")->currentFrame(), 2);
        EXPECT_TRUE(shown("gameAll.games.door.holder.ring"));
        EXPECT_EQ(clip("door.door1." + socketOf(order[2]))->currentFrameLabel(), "a3");
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(DiamondPanel, TheWallShowsTheDiamondsSetAndTheKeyUntilItIsTaken) {
    state().diamond1Placed = state().diamond3Placed = true;
    sceneClip()->gotoAndStop("f1");
    EXPECT_TRUE(shown("gameAll.games.diamondsTwin.d1"));
    EXPECT_FALSE(shown("gameAll.games.diamondsTwin.d2"));
    EXPECT_TRUE(shown("gameAll.games.diamondsTwin.d3"));
    EXPECT_EQ(clip("holderTwin")->currentFrame(), 1);
    EXPECT_EQ(clip("coverTwin")->currentFrame(), 1);

    // Together these skip all play up to the uncovered key, so the holder comes up ready on "a2".
    state().diamond2Placed = state().allDiamondsPlaced = state().colourRingSolved =
        state().keyHolderUncovered = true;
    enterPanel();
    EXPECT_EQ(clip("door.holder")->currentFrameLabel(), "a2") << "the key is ready to tap";
    LR_TAP("gameAll.games.door.holder.key");
    h.advance(1000);
    EXPECT_TRUE(sceneClip()->inventory().holds("Key1"));
    LR_TAP("gameAll.games.clbtn");
    EXPECT_EQ(clip("holderTwin")->currentFrameLabel(), "a3");
    EXPECT_FALSE(shown("gameAll.games.holderTwin.key")) << "the twin shows the empty holder";
    EXPECT_EQ(clip("coverTwin")->currentFrame(), 2);
    LR_TAP("gameAll.games.m7");
    EXPECT_EQ(sceneClip()->currentLabel(), "f1") << "the panel is done with";
}

TEST_F(DiamondPanel, TheKeyHolderRebuiltWhileTheCoverWaitsShowsTheRingSolved) {
    // The ring is solved but keyHolderUncovered is still false, the state between the two steps.
    // The ring must be absent altogether, not just hidden.
    state().allDiamondsPlaced = state().colourRingSolved = true;
    enterPanel();
    EXPECT_EQ(clip("door.holder")->currentFrameLabel(), "a3");
    EXPECT_EQ(h.find("gameAll.games.door.holder.ring"), nullptr);
}

} // namespace
