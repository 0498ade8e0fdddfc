#include "support/game_fixture.h"

#include "room/containers.h"
#include "room/room_data.h"

using lockroom_test::GameTest;

namespace {

class Containers : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
    // A new game from the title, as after "play again".
    void freshGame() {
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
    bool held(const std::string& slot) { return sceneClip()->inventory().holds(slot); }
    engine::Clip* clip(const std::string& path) {
        return h.findAs<engine::Clip>("gameAll.games." + path);
    }
    std::string view() { return sceneClip()->currentLabel(); }
    void openFromBar(const std::string& slot) { LR_TAP("gameAll.games.speedControl." + slot); }
    void closeView() { LR_TAP("gameAll.games.closebtn"); }
};

enum class Opens { ByItself, AlreadyOpen, Screwdriver, TapLid };

struct Case {
    const char* slot;
    const char* view;
    const char* clip; // in the view
    Opens opens;
    int openFrame;
    const char* content;
    const char* gives;
    const char* reopenedAs; // the slot that opens it once it has been opened
    bool leavesTheBar;      // the container goes when its content is taken
};

const Case kCases[] = {
    {"Bowl", "f5", "door", Opens::ByItself, 20, "matchbox", "Matchbox", "Bowl", true},
    {"Pencilholder", "f7", "door", Opens::AlreadyOpen, 1, "screwdriver", "Screwdriver",
     "Pencilholder", true},
    {"Bbox", "f9", "door", Opens::Screwdriver, 76, "diomand1", "Diomand1", "Bbox", true},
    {"Redbox", "f17", "box.door", Opens::TapLid, 2, "feilen", "Feilen", "Redbox1", true},
    {"Bluebox", "f28", "box.door", Opens::TapLid, 16, "pinkball", "Pinkball", "Bluebox", true},
    {"Pinkbox", "f39", "box.door", Opens::TapLid, 2, "silverkey", "Silverkey", "Pinkbox", true},
    {"Jewelbox", "f50", "door", Opens::TapLid, 2, "paper2469", "Paper2469", "Jewelbox", false},
};

// Each container from the bar: opened the way it opens, closed with its item still in it,
// reopened at once in the open state, its item taken; the container leaves the bar and
// the view closes, except the jewel box, which stays held and open.
TEST_F(Containers, EachOpensIsRestoredOpenAndGivesUpItsItem) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.slot);
        freshGame();
        give(c.slot);
        openFromBar(c.slot);
        ASSERT_EQ(view(), c.view);
        engine::Clip* box = clip(c.clip);
        ASSERT_NE(box, nullptr);
        switch (c.opens) {
        case Opens::ByItself:
            h.advance(100);
            EXPECT_TRUE(sceneClip()->inputLocked()) << "its run holds input";
            break;
        case Opens::AlreadyOpen:
            break;
        case Opens::Screwdriver: {
            EXPECT_EQ(box->currentFrame(), 1);
            give("Screwdriver");
            auto r = h.drag("gameAll.games.speedControl.Screwdriver", "gameAll.games.door.hit");
            ASSERT_TRUE(r.ok) << r.message;
            h.advance(100);
            EXPECT_TRUE(sceneClip()->inputLocked());
            break;
        }
        case Opens::TapLid:
            EXPECT_EQ(box->currentFrame(), 1) << "closed until its lid is tapped";
            LR_TAP("gameAll.games." + std::string(c.clip) + ".mc");
            break;
        }
        h.advance(3000);
        EXPECT_EQ(box->currentFrame(), c.openFrame);
        EXPECT_FALSE(sceneClip()->inputLocked());
        ASSERT_TRUE(shown("gameAll.games." + std::string(c.clip) + "." + c.content));

        closeView();
        ASSERT_TRUE(held(c.reopenedAs));
        openFromBar(c.reopenedAs);
        box = clip(c.clip);
        EXPECT_EQ(box->currentFrame(), c.openFrame) << "shown open at once";
        EXPECT_FALSE(sceneClip()->inputLocked());

        LR_TAP("gameAll.games." + std::string(c.clip) + "." + c.content);
        h.advance(1000);
        EXPECT_TRUE(held(c.gives));
        EXPECT_EQ(held(c.reopenedAs), !c.leavesTheBar);
        EXPECT_EQ(view(), c.leavesTheBar ? "main" : c.view);
        if (!c.leavesTheBar) {
            closeView();
            openFromBar(c.reopenedAs);
            EXPECT_FALSE(shown("gameAll.games." + std::string(c.clip) + "." + c.content))
                << "what was taken is gone from it";
        }
    }
}

TEST_F(Containers, TheBlueBoxLidSoundsAndTheLidsOfThePinkAndJewelBoxesDoNot) {
    for (const char* slot : {"Bluebox", "Pinkbox", "Jewelbox"}) {
        SCOPED_TRACE(slot);
        freshGame();
        give(slot);
        openFromBar(slot);
        std::string lid = view() == "f50" ? "door" : "box.door";
        size_t before = h.audio().played("door").size();
        LR_TAP("gameAll.games." + lid + ".mc");
        bool blue = std::string(slot) == "Bluebox";
        EXPECT_EQ(h.audio().played("door").size() - before, blue ? 1u : 0u);
        EXPECT_EQ(clip(lid)->currentFrame(), 2) << "the first frame of the run, or open";
        EXPECT_EQ(sceneClip()->inputLocked(), blue);
        EXPECT_FALSE(state().blueBoxOpened) << "the tap itself sets no flag of the blue box";
    }
}

// The black box gives input back a frame before it stands open: a player who leaves then
// has used the screwdriver and finds the box open on coming back.
TEST_F(Containers, TheBlackBoxLeftAsItGivesInputBackIsOpenOnTheNextShowing) {
    give("Bbox");
    give("Screwdriver");
    openFromBar("Bbox");
    auto r = h.drag("gameAll.games.speedControl.Screwdriver", "gameAll.games.door.hit");
    ASSERT_TRUE(r.ok) << r.message;
    h.advance(50);
    ASSERT_TRUE(sceneClip()->inputLocked());
    for (int i = 0; i < 200 && sceneClip()->inputLocked(); ++i) {
        h.advanceFrame();
    }
    ASSERT_FALSE(sceneClip()->inputLocked());
    EXPECT_EQ(clip("door")->currentFrame(), 75);
    EXPECT_FALSE(state().blackBoxOpened);
    closeView();
    openFromBar("Bbox");
    EXPECT_EQ(clip("door")->currentFrameLabel(), "a3");
    EXPECT_TRUE(state().blackBoxOpened);
    EXPECT_TRUE(shown("gameAll.games.door.diomand1"));
}

// From the taped cover of "f16" to the file: the knife cuts it open, the red box is taken,
// opened from the bar with its lid closed until tapped, held as the opened box after
// that, and emptied. The cover's twin on the wall follows.
TEST_F(Containers, TheRedBoxFromItsCoverToTheFile) {
    sceneClip()->gotoAndStop("f1");
    LR_TAP("gameAll.games.m8");
    ASSERT_EQ(view(), "f16");
    give("Knife");
    auto r = h.drag("gameAll.games.speedControl.Knife", "gameAll.games.door.hit");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(state().knifeUsed);
    h.advance(100);
    EXPECT_TRUE(sceneClip()->inputLocked());
    h.advance(1000);
    EXPECT_EQ(clip("door")->currentFrameLabel(), "a3");
    LR_TAP("gameAll.games.downbtn");
    EXPECT_EQ(clip("redboxTwin")->currentFrameLabel(), "a3");
    EXPECT_TRUE(shown("gameAll.games.redboxTwin.redbox"));
    LR_TAP("gameAll.games.m8");
    LR_TAP("gameAll.games.door.redbox");
    h.advance(1000);
    EXPECT_TRUE(held("Redbox"));
    LR_TAP("gameAll.games.downbtn");
    EXPECT_FALSE(shown("gameAll.games.redboxTwin.redbox"));

    openFromBar("Redbox");
    EXPECT_EQ(clip("box.door")->currentFrame(), 1);
    closeView();
    EXPECT_TRUE(held("Redbox")) << "still the closed box";
    openFromBar("Redbox");
    LR_TAP("gameAll.games.box.door.mc");
    EXPECT_TRUE(state().redBoxLidOpened);
    closeView();
    EXPECT_TRUE(held("Redbox1"));
    EXPECT_FALSE(held("Redbox"));
    openFromBar("Redbox1");
    LR_TAP("gameAll.games.box.door.feilen");
    h.advance(1000);
    EXPECT_TRUE(held("Feilen"));
    EXPECT_FALSE(held("Redbox1"));
    EXPECT_FALSE(held("Redbox"));
}

// The paper unfolds in two steps without holding input; put away before the second has
// ended it is still the folded paper and unfolds again from the start.
TEST_F(Containers, ThePaperClosedBeforeItHasUnfoldedStartsOver) {
    give("Abpaper");
    openFromBar("Abpaper");
    auto* outer = h.findAs<room::FoldedPaper>("gameAll.games.door");
    ASSERT_NE(outer, nullptr);
    EXPECT_FALSE(sceneClip()->inputLocked());
    h.advance(420);
    EXPECT_EQ(outer->currentFrameLabel(), "a3");
    EXPECT_TRUE(state().foldedPaperOpened);
    auto* inner = h.findAs<engine::Clip>("gameAll.games.door.g");
    EXPECT_TRUE(inner->isPlaying()) << "the second step follows";
    EXPECT_FALSE(sceneClip()->inputLocked());
    h.advance(100);
    closeView();
    EXPECT_FALSE(state().paperUnfolded);
    EXPECT_TRUE(held("Abpaper"));
    EXPECT_TRUE(shown("gameAll.games.speedControl.Abpaper"));

    openFromBar("Abpaper");
    outer = h.findAs<room::FoldedPaper>("gameAll.games.door");
    EXPECT_LT(outer->currentFrame(), room::FoldedPaper::kOpen) << "it unfolds again";
    h.advance(1000);
    EXPECT_TRUE(state().paperUnfolded);
    EXPECT_FALSE(held("Abpaper"));
    closeView();
    EXPECT_TRUE(held("Abpaper1"));
    openFromBar("Abpaper1");
    EXPECT_EQ(h.findAs<engine::Clip>("gameAll.games.door")->currentFrame(),
              room::FoldedPaper::kOpen);
    EXPECT_EQ(h.findAs<engine::Clip>("gameAll.games.door.g")->currentFrame(),
              room::InnerFold::kOpen);
}

} // namespace
