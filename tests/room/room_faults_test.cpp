#include "support/game_fixture.h"

#include "room/chain.h"

using lockroom_test::GameTest;

namespace {

class RoomFaults : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
    void show(const char* view) { sceneClip()->gotoAndStop(view); }
    bool shownAll(const std::string& path) {
        engine::DisplayObject* o = h.find("gameAll.games." + path);
        return o && o->visibleWithAncestors();
    }
};

// A ball or an icon set into its socket stays there once its fixture opens, and closed
// again, in the close-up and on the wall.
TEST_F(RoomFaults, WhatIsSetInASocketStaysWhenItsFixtureOpensOrClosesAgain) {
    struct Case {
        const char* view;
        const char* wallTwin; // on the wall, the twin's path
        const char* wall;
        std::vector<state::Flag> placed;
    };
    using G = state::GameState;
    const Case cases[] = {
        {"f36",
         "twin9",
         "f2",
         {&G::pinkBallPlaced, &G::redBallPlaced, &G::yellowBallPlaced, &G::allBallsPlaced}},
        {"f46",
         "twin13",
         "f1",
         {&G::icon1Placed, &G::icon2Placed, &G::icon3Placed, &G::allIconsPlaced}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        for (bool closedAgain : {false, true}) {
            state() = state::GameState{};
            for (state::Flag f : c.placed) {
                state().*f = true;
            }
            state().fixture9ClosedAgain = closedAgain;
            state().fixture13ClosedAgain = closedAgain;
            show(c.view);
            auto* door = h.findAs<engine::Clip>("gameAll.games.door");
            ASSERT_NE(door, nullptr);
            EXPECT_EQ(door->currentLabel(), closedAgain ? "a5" : "a3");
            show(c.wall);
            for (const char* d : {"d1", "d2", "d3"}) {
                show(c.view);
                EXPECT_TRUE(shownAll(std::string("door.") + d)) << d << " in the close-up";
                show(c.wall);
                EXPECT_TRUE(shownAll(std::string(c.wallTwin) + "." + d)) << d << " on the wall";
            }
        }
    }
}

// The objects that the chain's steps free wait without a glow; they glow only as their
// pickup starts, like every other object of the room.
TEST_F(RoomFaults, TheChainsObjectsGlowOnlyAsTheirPickupStarts) {
    state().smallKeyUsed = true;
    state().nicheLit = true;
    state().lightUsed = true;
    show("f2");
    show("f23");
    engine::DisplayObject* blank = h.find("gameAll.games.door.mkeyfit");
    ASSERT_NE(blank, nullptr);
    EXPECT_FALSE(blank->glow().has_value()) << "the key blank glows before it is tapped";
    LR_TAP("gameAll.games.door.mkeyfit");
    EXPECT_TRUE(blank->glow().has_value()) << "the pickup glows";

    state().keyBlankOnDrill = true;
    state().fileUsed = true;
    show("f24");
    h.advance(100);
    engine::DisplayObject* key = h.find("gameAll.games.door.finalkey");
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->glow().has_value()) << "the final key glows before it is tapped";
}

// The red box under the cut cover on the wall is a clip of its own that goes once the box
// is taken.
TEST_F(RoomFaults, TheRedBoxOnTheWallIsAHideWhenTakenClip) {
    state().knifeUsed = true;
    show("f1");
    auto* box = h.findAs<engine::Clip>("gameAll.games.redboxTwin.redbox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->className(), "_87ucopy2_786");
    EXPECT_TRUE(shownAll("redboxTwin.redbox"));
    state().redBoxTaken = true;
    show("main");
    show("f1");
    EXPECT_FALSE(shownAll("redboxTwin.redbox")) << "the box was taken";
}

} // namespace
