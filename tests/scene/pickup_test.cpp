/*
 * Follows an object from its place in the room into the item bar. A tap sets the object's flag at
 * once and locks input while the animation plays; the slot enters the bar at the end, and the lock
 * is lifted. The flag then keeps the object out of its close-up and off the wall, and its hotspot
 * shut.
 */
#include "support/game_fixture.h"

#include "scene/pickup.h"

using lockroom_test::GameTest;

namespace {

class Pickup : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
    std::string view() { return sceneClip()->currentLabel(); }
    bool held(const char* slot) { return sceneClip()->inventory().holds(slot); }
};

// One object and the way to it. The flag is a member pointer, so the row can be checked against
// the state of whatever game is running.
struct Holder {
    const char* wall;
    const char* hotspot;
    const char* view;
    const char* object; // path below the scene
    state::Flag flag;
    const char* slot;
};

const Holder kHolders[] = {
    {"main", "m1", "f4", "**.bowl", &state::GameState::bowlTaken, "Bowl"},
    {"f2", "m12", "f6", "**.pencilholder", &state::GameState::pencilHolderTaken, "Pencilholder"},
    {"f1", "m6", "f8", "**.bbox", &state::GameState::blackBoxTaken, "Bbox"},
    {"f3", "m21", "f15", "**.knife", &state::GameState::knifeTaken, "Knife"},
    {"main", "m4", "f19", "**.dril", &state::GameState::drillTaken, "Dril"},
    {"f1", "m9", "f33", "**.abpaper", &state::GameState::foldedPaperTaken, "Abpaper"},
    {"main", "m5", "f41", "**.icon1", &state::GameState::icon1Taken, "Icon1"},
    {"f2", "m14", "f27", "darkbox", &state::GameState::darkBoxTaken, "Bluebox"},
};

TEST_F(Pickup, EveryLooseObjectIsTakenForGood) {
    // The rows share one game, so the bar fills as the loop goes on. The newest item still shows,
    // because beyond four the bar keeps the latest in its last cell.
    for (const Holder& c : kHolders) {
        sceneClip()->gotoAndStop(c.wall);
        LR_TAP(std::string("gameAll.games.") + c.hotspot);
        ASSERT_EQ(view(), c.view);
        std::string object = std::string("gameAll.games.") + c.object;
        LR_TAP(object);
        EXPECT_TRUE(state().*c.flag) << c.slot << ": the flag is set at once";
        EXPECT_TRUE(sceneClip()->inputLocked()) << c.slot << ": input locked while it plays";
        EXPECT_FALSE(held(c.slot));
        h.advance(150);
        // 200 px straight up would leave the close-up if the lock did not hold.
        h.swipe(400, 300, 400, 100);
        EXPECT_EQ(view(), c.view) << "a swipe during the animation does nothing";
        h.advance(300);
        EXPECT_FALSE(sceneClip()->inputLocked()) << c.slot;
        EXPECT_TRUE(held(c.slot)) << c.slot << " entered the bar";
        EXPECT_TRUE(shown("gameAll.games.speedControl." + std::string(c.slot)));
        EXPECT_FALSE(shown(object)) << c.slot << ": the object is gone";
        EXPECT_EQ(view(), c.view) << "the close-up stays until the player leaves";

        sceneClip()->gotoAndStop(c.wall);
        LR_TAP(std::string("gameAll.games.") + c.hotspot);
        EXPECT_EQ(view(), c.wall) << c.hotspot << " no longer opens its close-up";
        // The hotspot is shut now, so the view is shown directly to see that the object does not
        // come back.
        sceneClip()->gotoAndStop(c.view);
        EXPECT_FALSE(shown(object)) << c.slot << " stays gone when its view is shown again";
    }
}

TEST_F(Pickup, TheAnimationGrowsGlowsAndFades) {
    // With the slider at zero, a sound at volume 1 can only come from a pickup that does not
    // follow the slider.
    shellClip()->setEffectsVolume(0);
    sceneClip()->gotoAndStop("f4");
    engine::DisplayObject* bowl = h.find("gameAll.games.**.bowl");
    ASSERT_NE(bowl, nullptr);
    double x = bowl->x();
    LR_TAP("gameAll.games.**.bowl");
    ASSERT_TRUE(bowl->glow().has_value());
    EXPECT_EQ(bowl->glow()->color, 0xFFFFFFu);
    ASSERT_EQ(h.audio().played("collect").size(), 1u);
    EXPECT_DOUBLE_EQ(h.audio().played("collect")[0]->volume(), 1)
        << "the room's effects play at full volume whatever the effects slider says";
    // At 120 ms the growth is complete and the fade has not begun; 250 ms later, at 370, the fade
    // has to be under way.
    h.advance(120);
    EXPECT_DOUBLE_EQ(bowl->scaleX(), 2);
    EXPECT_DOUBLE_EQ(bowl->y(), 970);
    EXPECT_DOUBLE_EQ(bowl->x(), x) << "own x: it does not move sideways";
    EXPECT_DOUBLE_EQ(bowl->alpha(), 1) << "holding before the fade";
    h.advance(250);
    EXPECT_LT(bowl->alpha(), 1);
}

TEST_F(Pickup, TheRoomShowsTheObjectGoneOnItsWall) {
    sceneClip()->gotoAndStop("main");
    auto wallBowl = [&] {
        for (auto* o : engine::findAll(*h.find("gameAll.games"), "*")) {
            // Finds the bowl on the wall by its class. A clip that is not found counts as not
            // shown, so the first expectation also proves that it is there.
            if (auto* c = dynamic_cast<engine::Clip*>(o); c && c->className() == "Symbol217_287") {
                return c->visible();
            }
        }
        return false;
    };
    EXPECT_TRUE(wallBowl());
    state().bowlTaken = true;
    // Leaves the wall and returns, since the flag was set behind the scene's back and is looked at
    // when the view is shown.
    sceneClip()->gotoAndStop("f1");
    sceneClip()->gotoAndStop("main");
    EXPECT_FALSE(wallBowl());
}

} // namespace
