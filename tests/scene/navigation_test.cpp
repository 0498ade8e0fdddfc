/*
 * Moves through the room's views by taps and swipes, and reads the scene's current label to see
 * where each one led. Tests jump straight to a starting view, so they need no route through the
 * room. Flags, the input lock and the pause are set by hand where a test is about what they block.
 * The swipe tests share the helpers of the tap tests through a derived fixture.
 */
#include "support/game_fixture.h"

#include "scene/views.h"

using lockroom_test::GameTest;

namespace {

class Navigation : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
    std::string view() { return sceneClip()->currentLabel(); }
    // Goes to the view whatever the state of the game, past the guards of the hotspots, and lets
    // 40 ms pass before the caller looks or taps.
    void show(const std::string& label) {
        sceneClip()->gotoAndStop(label);
        h.advance(40);
    }
    bool arrow(const char* name) { return shown(std::string("gameAll.games.") + name); }
};

TEST_F(Navigation, TheGameStartsOnTheExitDoorWall) {
    EXPECT_EQ(view(), "main");
    EXPECT_FALSE(sceneClip()->inputLocked());
}

TEST_F(Navigation, EveryControlLeadsWhereItShould) {
    struct Move {
        const char* from;
        const char* control;
        const char* to;
    };
    // The three close-ups in the last row are left by a button of their own, not by the down
    // button.
    std::vector<Move> moves{
        {"main", "rightbtn", "f1"}, {"f1", "rightbtn", "f2"}, {"f2", "rightbtn", "f3"},
        {"f3", "leftbtn", "f2"},    {"f2", "leftbtn", "f1"},  {"f1", "leftbtn", "main"},
        {"f13", "clbtn", "f1"},     {"f44", "cbtn", "f3"},    {"f49", "gbtn", "main"},
    };
    // The hotspots of the walls, and the down button of every close-up.
    const Move more[]{
        {"main", "m1", "f4"},       {"main", "m2", "f10"},      {"main", "m3", "f11"},
        {"main", "m4", "f19"},      {"main", "m5", "f41"},      {"main", "m30", "f49"},
        {"f1", "m6", "f8"},         {"f1", "m7", "f13"},        {"f1", "m8", "f16"},
        {"f1", "m9", "f33"},        {"f1", "m10", "f42"},       {"f1", "m11", "f46"},
        {"f2", "m12", "f6"},        {"f2", "m13", "f22"},       {"f2", "m14", "f27"},
        {"f2", "m15", "f31"},       {"f2", "m16", "f36"},       {"f2", "m17", "f38"},
        {"f2", "m18", "f43"},       {"f3", "m19", "f12"},       {"f3", "m20", "f14"},
        {"f3", "m21", "f15"},       {"f3", "m22", "f18"},       {"f3", "m23", "f29"},
        {"f3", "m24", "f35"},       {"f3", "m25", "f40"},       {"f3", "m26", "f44"},
        {"f4", "downbtn", "main"},  {"f6", "downbtn", "f2"},    {"f8", "downbtn", "f1"},
        {"f10", "downbtn", "main"}, {"f11", "downbtn", "main"}, {"f12", "downbtn", "f3"},
        {"f14", "downbtn", "f3"},   {"f15", "downbtn", "f3"},   {"f16", "downbtn", "f1"},
        {"f18", "downbtn", "f3"},   {"f19", "downbtn", "main"}, {"f22", "downbtn", "f2"},
        {"f23", "downbtn", "f2"},   {"f25", "downbtn", "f2"},   {"f26", "downbtn", "f2"},
        {"f27", "downbtn", "f2"},   {"f29", "downbtn", "f3"},   {"f31", "downbtn", "f2"},
        {"f32", "downbtn", "f2"},   {"f33", "downbtn", "f1"},   {"f35", "downbtn", "f3"},
        {"f36", "downbtn", "f2"},   {"f38", "downbtn", "f2"},   {"f40", "downbtn", "f3"},
        {"f41", "downbtn", "main"}, {"f42", "downbtn", "f1"},   {"f43", "downbtn", "f2"},
        {"f45", "downbtn", "f3"},   {"f46", "downbtn", "f1"},
    };
    moves.insert(moves.end(), std::begin(more), std::end(more));
    for (const Move& m : moves) {
        // Each move starts from its own view, so the order of the rows does not matter.
        show(m.from);
        auto r = h.tap(std::string("gameAll.games.") + m.control);
        // An assertion, because after a tap that did not land the view would say nothing about the
        // control.
        ASSERT_TRUE(r.ok) << m.from << " " << m.control << ": " << r.message;
        EXPECT_EQ(view(), m.to) << m.control << " on " << m.from;
    }
}

TEST_F(Navigation, ArrowsShowByTheKindOfView) {
    struct Case {
        const char* view;
        bool left, right, down;
    };
    // The first row names its type, from which the type of the list is deduced; the others can
    // then be bare braces.
    for (const Case& c : {Case{"main", false, true, false},
                          {"f1", true, true, false},
                          {"f2", true, true, false},
                          {"f3", true, false, false},
                          {"f4", false, false, true},
                          {"f13", false, false, false},
                          {"f44", false, false, false},
                          {"f49", false, false, false},
                          {"f5", false, false, false},
                          {"f45", false, false, true}}) {
        show(c.view);
        EXPECT_EQ(arrow("leftbtn"), c.left) << c.view;
        EXPECT_EQ(arrow("rightbtn"), c.right) << c.view;
        EXPECT_EQ(arrow("downbtn"), c.down) << c.view;
    }
    show("f5");
    EXPECT_TRUE(shown("gameAll.games.closebtn")) << "inspection views close by their button";
}

TEST_F(Navigation, AGuardedHotspotDoesNothingAndStaysTappable) {
    state().bowlTaken = true;
    show("main");
    // The taps themselves have to succeed while the flag is set; it is the handler that declines
    // to open the close-up.
    LR_TAP("gameAll.games.m1");
    EXPECT_EQ(view(), "main");
    LR_TAP("gameAll.games.m1");
    EXPECT_EQ(view(), "main");
    state().bowlTaken = false;
    // The flag is cleared without showing the view again, so nothing had a chance to attach a new
    // handler.
    LR_TAP("gameAll.games.m1");
    EXPECT_EQ(view(), "f4") << "the same handler is still attached";
}

TEST_F(Navigation, TheLockBesideTheDoorIsAlwaysOpen) {
    // Sets each flag in the field list, the furthest a game could have come; fields of other types
    // are passed over.
    for (const auto& f : state::GameState::fields()) {
        if (auto* b = std::get_if<state::Flag>(&f.member)) {
            state().** b = true;
        }
    }
    // This flag means that a drag is under way, not that something was achieved, so it goes back
    // before the tap.
    state().draggingItem = false;
    show("main");
    LR_TAP("gameAll.games.m30");
    EXPECT_EQ(view(), "f49");
}

TEST_F(Navigation, CluesAreSeenWhenTheirViewIsShown) {
    // The view is reached directly, without opening an item, so showing it has to be enough to
    // mark the clue.
    show("f11");
    EXPECT_TRUE(state().necklaceClueSeen);
    show("f30");
    EXPECT_TRUE(state().arrowClueSeen);
    show("f51");
    EXPECT_TRUE(state().wheelClueSeen);
    EXPECT_FALSE(state().switchClueSeen) << "other clues are not touched";
}

class Swipes : public Navigation {};

TEST_F(Swipes, MoveBetweenWallsAndBackFromCloseUps) {
    struct Case {
        const char* from;
        double x1, y1, x2, y2;
        const char* to;
    };
    // A swipe has to go more than 150 px along and less than 100 px across. It moves the room with
    // the finger: to the left brings the wall on the right. From f22, the finger goes 200 px up
    // and 50 across, which counts.
    for (const Case& c : {Case{"main", 600, 200, 449, 200, "f1"}, // left by 151 px
                          {"f1", 200, 200, 351, 299, "main"},     // right, 99 px across
                          {"f2", 600, 200, 400, 250, "f3"},
                          {"f3", 200, 200, 500, 200, "f2"},
                          {"f4", 400, 300, 400, 149, "main"}, // up by 151 px
                          {"f22", 400, 300, 450, 100, "f2"}}) {
        show(c.from);
        h.swipe(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(view(), c.to) << "swipe on " << c.from;
    }
}

TEST_F(Swipes, AtTheThresholdsOrTheWrongWayNothingHappens) {
    struct Case {
        const char* from;
        double x1, y1, x2, y2;
        const char* why;
    };
    // Both limits are exclusive: from 600 to 450 is 150 px and does nothing, where 449 in the test
    // above turned the wall.
    for (const Case& c : {Case{"main", 600, 200, 450, 200, "exactly 150 px"},
                          {"main", 600, 200, 400, 300, "exactly 100 px across"},
                          {"f1", 200, 300, 200, 500, "downward"},
                          {"main", 200, 200, 500, 200, "no wall to the left of main"},
                          {"f3", 600, 200, 300, 200, "no wall to the right of f3"},
                          {"f4", 400, 300, 400, 150, "exactly 150 px up"},
                          {"f5", 400, 300, 400, 50, "an inspection view"},
                          {"f13", 400, 300, 400, 50, "a view with its own return button"}}) {
        show(c.from);
        h.swipe(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(view(), c.from) << c.why;
    }
}

TEST_F(Swipes, AreIgnoredWhileLockedDraggingOrPaused) {
    // Starts from main each time, so the result of one swipe cannot hide that of the next.
    auto trySwipe = [&] {
        show("main");
        h.swipe(600, 200, 300, 200);
        return view();
    };
    // Each hindrance is put on alone and taken away before the next. The last swipe, with none
    // left, shows that the gesture itself was a good one.
    sceneClip()->lockInput();
    EXPECT_EQ(trySwipe(), "main") << "input lock";
    sceneClip()->unlockInput();
    state().draggingItem = true;
    EXPECT_EQ(trySwipe(), "main") << "an item is dragged";
    state().draggingItem = false;
    // The pause is held directly, without the dialog, so that no button can take the touch.
    shellClip()->pause().hold(shell::PauseReason::ExitDialog);
    EXPECT_EQ(trySwipe(), "main") << "paused";
    shellClip()->pause().release(shell::PauseReason::ExitDialog);
    EXPECT_EQ(trySwipe(), "f1");
}

// The finger that slides along Continue lets go on it: the dialog closes under the finger,
// and what it drew began while play was paused, so it is no swipe.
TEST_F(Swipes, ATouchBegunWhilePausedIsNoSwipe) {
    show("f1");
    h.key(engine::Key::Back);
    ASSERT_TRUE(shown("gameAll.exitBg"));
    // The finger goes 155 px right and 10 down, which on f1 would be a swipe to main if the touch
    // had begun in play.
    h.pressAt({215, 290});
    h.moveTo({370, 300});
    h.releaseAt({370, 300});
    ASSERT_FALSE(shown("gameAll.exitBg")) << "the release on Continue continues";
    EXPECT_EQ(view(), "f1");
    h.swipe(200, 200, 370, 200);
    EXPECT_EQ(view(), "main") << "and the next swipe turns the wall";
}

TEST_F(Navigation, TheInputLockBlocksTapsButNotStageEvents) {
    show("main");
    engine::Point p;
    // The point is found before the lock. The same point is tapped under the lock and after it, so
    // the lock alone makes the difference.
    ASSERT_TRUE(h.centerOf("gameAll.games.rightbtn", p));
    sceneClip()->lockInput();
    h.tapAt(p);
    EXPECT_EQ(view(), "main");
    EXPECT_FALSE(h.blockedReason("gameAll.games.rightbtn").empty());
    // Navigation gets its touches from the stage, so it notes the start even while the lock keeps
    // taps from the buttons.
    h.pressAt({123, 45});
    EXPECT_EQ(sceneClip()->navigation().touchStart().x, 123) << "the stage still sees the touch";
    h.releaseAt({123, 45});
    sceneClip()->unlockInput();
    h.tapAt(p);
    EXPECT_EQ(view(), "f1");
}

} // namespace
