/*
 * Plays items from the bar: drops that are accepted or refused, presses that open an inspection
 * view, and what closing that view does to the bar. The tests put items straight into the bar,
 * jump to a view and set flags by hand, so they rely on no pickup or puzzle. They run on the
 * game's clip library with simple targets added for the views in the use table. Held and shown are
 * checked apart, because an item can keep its cell while its slot is hidden.
 */
#include "support/game_fixture.h"

#include "room/indicators.h"
#include "scene/item_tables.h"

using lockroom_test::GameTest;

namespace {

// Small stand-ins for the targets that the room's fixtures will be: a clip named `door`
// with a drop area `hit`, sockets and a board `door1`, placed in the views of the use table.
engine::ClipLibrary& useLibrary() {
    // Built at the first call and then shared by the tests of this fixture, so no test may change
    // it.
    static engine::ClipLibrary lib = [] {
        engine::ClipLibrary l = lockroom_test::loadGameClasses();
        auto still = [] { return std::make_shared<room::Still>(); };
        // Spans run from frame 1 to 20 by default, the full length of the board and the door. The
        // one-frame hit clip and the places in the scene pass their own range.
        auto span = [](const char* instance, int layer, engine::ChildContent content, double x,
                       double y, int first = 1, int last = 20) {
            return engine::Span::standing(instance, std::move(content), first, last,
                                          engine::Transform{x, y}, layer);
        };
        engine::ShapeSpec box{engine::ShapeKind::Rect, {0, 0, 100, 100}, {}, std::nullopt, 1};
        engine::ClipClassData hit{"TestHit", 1, {}, {span("", 0, box, 0, 0, 1, 1)}, ""};
        engine::ClipClassData socket{"TestSocket", 10, {}, {}, ""};
        engine::ClipClassData board{"TestBoard", 20, {}, {}, ""};
        board.spans = {span("hit", 0, engine::ClipRef{"TestHit"}, 350, 150),
                       span("a1", 1, engine::ClipRef{"TestSocket"}, 0, 0),
                       span("a2", 2, engine::ClipRef{"TestSocket"}, 0, 0),
                       span("a3", 3, engine::ClipRef{"TestSocket"}, 0, 0)};
        // `a3` is a label here and also a socket on the board. Frame 7 lies after `a4` at 6 and
        // before `a5` at 8, which the test of refused drops uses as a wrong state for the
        // matchbox.
        engine::ClipClassData door{
            "TestDoor", 20, {{"a3", 5}, {"a4", 6}, {"a5", 8}, {"a6", 9}}, {}, ""};
        // The hit box is 100 by 100 at 350, 150, and the door stands at 0, 0, so a drop on its
        // centre lands at 400, 200.
        door.spans = {span("hit", 0, engine::ClipRef{"TestHit"}, 350, 150),
                      span("door1", 1, engine::ClipRef{"TestBoard"}, 0, 0),
                      span("canKey", 2, engine::ClipRef{"TestSocket"}, 0, 0),
                      span("d1", 3, engine::ClipRef{"TestSocket"}, 0, 0),
                      span("d2", 4, engine::ClipRef{"TestSocket"}, 0, 0),
                      span("d3", 5, engine::ClipRef{"TestSocket"}, 0, 0)};
        for (auto* d : {&hit, &socket, &board, &door}) {
            l.addBehaviour(d->name, still);
            l.addClass(*d);
        }
        // The scene is changed in a copy, which goes back into the library at the end under its
        // own class name.
        engine::ClipClassData sceneData = *l.classData(scene::SceneClip::kClassName);
        for (const scene::UseRow& row : scene::useTable()) {
            // Each view in the use table has to be a label of the scene, as the frame is read
            // without a check.
            int f = *sceneData.frameOf(row.view);
            bool placed = false;
            for (auto& s : sceneData.spans) {
                // Several rows can name the same view. The door added for the first of them is
                // found here by the next, so a frame gets no second one.
                placed = placed || (s.instance == "door" && s.first == f);
            }
            if (!placed) {
                sceneData.spans.push_back(span("door", 5, engine::ClipRef{"TestDoor"}, 0, 0, f, f));
            }
        }
        int f48 = *sceneData.frameOf("f48");
        bool hasHit = false;
        for (auto& s : sceneData.spans) {
            // Tests the whole range of the span, since one that begins before f48 can still cover
            // it. The cards are dropped on this area of the scene, not on a door.
            hasHit = hasHit || (s.instance == "hit" && s.first <= f48 && f48 <= s.last);
        }
        if (!hasHit) {
            sceneData.spans.push_back(
                span("hit", 6, engine::ClipRef{"TestHit"}, 350, 150, f48, f48));
        }
        l.addClass(sceneData);
        return l;
    }();
    return lib;
}

class Use : public GameTest {
protected:
    engine::ClipLibrary& library() override { return useLibrary(); }
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
    // Leaves the bar as a pickup would, but sets no pickup flag. The name has to be that of a real
    // slot.
    void give(const char* slot) {
        engine::DisplayObject* s = sceneClip()->inventory().slot(slot);
        s->setVisible(true);
        sceneClip()->inventory().add(s);
    }
    bool held(const char* slot) { return sceneClip()->inventory().holds(slot); }
    // Looked up on each call, because a change of view can put another door on the stage.
    engine::Clip* door() { return h.findAs<engine::Clip>("gameAll.games.door"); }
    void show(const char* view) { sceneClip()->gotoAndStop(view); }
    // Drags a slot onto a target and lets the drag end.
    void dropOn(const char* slot, const std::string& target) {
        auto r =
            h.drag(std::string("gameAll.games.speedControl.") + slot, "gameAll.games." + target);
        ASSERT_TRUE(r.ok) << r.message;
        // The drag ends 1 ms after the release, so a check made at once would still find the item
        // being dragged.
        h.advance(20);
    }
};

TEST_F(Use, TheRightItemInTheRightViewIsUsed) {
    give("Screwdriver");
    show("f9");
    dropOn("Screwdriver", "door.hit");
    EXPECT_TRUE(state().screwdriverUsed);
    EXPECT_FALSE(held("Screwdriver"));
    EXPECT_FALSE(shown("gameAll.games.speedControl.Screwdriver"));
    EXPECT_EQ(h.audio().played("fix").size(), 1u);
    // At least 2, not exactly 2, because the door has already been playing while the drag came to
    // its end.
    EXPECT_GE(door()->currentFrame(), 2) << "the target plays from frame 2";
    EXPECT_TRUE(door()->isPlaying());
    EXPECT_FALSE(state().draggingItem) << "the drag ended 1 ms after the release";
}

TEST_F(Use, ARefusedDropFliesBackToItsCell) {
    struct Case {
        const char* why;
        const char* view;
        const char* item;
        int doorFrame;
        const char* target;
    };
    // The first four rows each change one thing about the drop that the test above accepts:
    // Screwdriver in f9, on the hit area, with the door at frame 1. In the last, the door stands
    // at 7, not at `a3`, which is 5.
    const Case cases[] = {{"wrong view", "f16", "Screwdriver", 1, "door.hit"},
                          {"wrong item", "f9", "Knife", 1, "door.hit"},
                          {"target in the wrong state", "f9", "Screwdriver", 3, "door.hit"},
                          {"dropped outside the area", "f9", "Screwdriver", 1, "closebtn"},
                          {"Matchbox needs the candle at a3", "f20", "Matchbox", 7, "door.hit"}};
    for (const Case& c : cases) {
        give(c.item);
        // The detour through f4 makes the scene enter the view anew. Several cases in a row use
        // f9, and without it the door left at frame 3 by one would still be there in the next.
        show("f4");
        show(c.view);
        if (c.doorFrame != 1) {
            door()->gotoAndStop(c.doorFrame);
        }
        engine::DisplayObject* slot = sceneClip()->inventory().slot(c.item);
        // Noted before the drag, so the check holds for whatever cell the item was given.
        double x = slot->x(), y = slot->y();
        dropOn(c.item, c.target);
        EXPECT_TRUE(held(c.item)) << c.why;
        EXPECT_DOUBLE_EQ(slot->x(), x) << c.why;
        EXPECT_DOUBLE_EQ(slot->y(), y) << c.why;
        EXPECT_EQ(door()->currentFrame(), c.doorFrame) << c.why;
        EXPECT_FALSE(state().draggingItem);
        // Empties the bar again, so each case starts with a single item.
        sceneClip()->inventory().remove(slot);
        slot->setVisible(false);
    }
    // Checked once after the loop: none of the refused drops may have played the sound of a use.
    EXPECT_TRUE(h.audio().played("fix").empty());
}

TEST_F(Use, PressesOpenInspectionsOrStartDrags) {
    give("Bbox");
    give("Screwdriver");
    LR_TAP("gameAll.games.speedControl.Screwdriver");
    EXPECT_EQ(sceneClip()->currentLabel(), "main") << "a tool is only dragged";
    h.pressAt({400, 200});
    h.releaseAt({400, 200});
    // Lets the drag of the screwdriver end first, as a press during a drag is ignored.
    h.advance(20);

    LR_TAP("gameAll.games.speedControl.Bbox");
    EXPECT_EQ(sceneClip()->currentLabel(), "f9");
    // Opening an item notes the frame of the view it was opened from, and the close button goes
    // back there.
    EXPECT_EQ(state().returnFrame, h.findAs<engine::Clip>("gameAll.games")->frameOf("main"));
    EXPECT_FALSE(shown("gameAll.games.speedControl.Bbox")) << "it leaves an empty cell";
    EXPECT_TRUE(held("Bbox"));
    LR_TAP("gameAll.games.closebtn");
    EXPECT_EQ(sceneClip()->currentLabel(), "main");
    EXPECT_TRUE(shown("gameAll.games.speedControl.Bbox")) << "closing shows it again";
}

TEST_F(Use, ASecondPressDuringADragIsIgnored) {
    give("Screwdriver");
    give("Bowl");
    ASSERT_TRUE(h.press("gameAll.games.speedControl.Screwdriver"));
    EXPECT_TRUE(state().draggingItem);
    // Calls the handler directly, because the one pointer is still holding the screwdriver.
    sceneClip()->itemUse().onSlotPressed(sceneClip()->inventory().slot("Bowl"));
    EXPECT_EQ(sceneClip()->currentLabel(), "main") << "the bowl does not open during a drag";
    ASSERT_TRUE(h.release());
    h.advance(20);
    EXPECT_FALSE(state().draggingItem);
}

TEST_F(Use, KeyAndCardsFollowTheirOwnPressRules) {
    give("Key1");
    // Elsewhere a press on the key opens f21. In f22 it has to start a drag, or the key could not
    // be brought to its target there.
    show("f22");
    LR_TAP("gameAll.games.speedControl.Key1");
    EXPECT_EQ(sceneClip()->currentLabel(), "f22") << "in f22 the key is dragged";
    h.advance(20);
    show("main");
    give("Card45");
    LR_TAP("gameAll.games.speedControl.Card45");
    EXPECT_EQ(sceneClip()->currentLabel(), "f48") << "before any card is placed";
    // Other items hide their slot while they are inspected. A card has to stay in sight, because
    // f48 is where it is dropped.
    EXPECT_TRUE(shown("gameAll.games.speedControl.Card45")) << "cards stay to be dragged";
    dropOn("Card45", "hit");
    EXPECT_TRUE(state().card45Placed);
    EXPECT_FALSE(held("Card45"));
}

// The key put into the dark key box comes back to the bar when the box is closed, in a cell
// of its own, so that the next item cannot cover it: it is the way back into the box.
TEST_F(Use, AKeyInTheDarkBoxIsHeldInACellOfItsOwnUntilTheBoxOpens) {
    give("Key1");
    LR_TAP("gameAll.games.speedControl.Key1");
    ASSERT_EQ(sceneClip()->currentLabel(), "f21");
    state().keyInKeyBox = true; // what the drop on the lock does
    // With the flag above, this is the state after the drop: the key is in the box and out of the
    // bar. Closing the view has to put it back.
    sceneClip()->inventory().remove(sceneClip()->inventory().slot("Key1"));
    LR_TAP("gameAll.games.closebtn");
    EXPECT_TRUE(held("Key1"));
    EXPECT_TRUE(shown("gameAll.games.speedControl.Key1"));
    give("Candle");
    auto* key = sceneClip()->inventory().slot("Key1");
    auto* candle = sceneClip()->inventory().slot("Candle");
    EXPECT_NE(key->x(), candle->x()) << "the next item takes the next cell";
    // Opening and closing a second time must not add the key again: key and candle make two.
    LR_TAP("gameAll.games.speedControl.Key1");
    ASSERT_EQ(sceneClip()->currentLabel(), "f21");
    LR_TAP("gameAll.games.closebtn");
    EXPECT_EQ(sceneClip()->inventory().count(), 2u) << "held once";
    // With the key in the box and the matchbox used, the box opens the next time it is looked at.
    // The key is then no longer needed as the way back, so closing takes it out.
    state().matchboxUsed = true;
    LR_TAP("gameAll.games.speedControl.Key1");
    h.advance(4000); // the box's runs hold input until they end
    LR_TAP("gameAll.games.closebtn");
    EXPECT_FALSE(held("Key1")) << "once the box is open, the key is gone";
}

TEST_F(Use, TheFirstLightIsHiddenButStaysHeld) {
    give("Light");
    show("f22");
    dropOn("Light", "door.hit");
    // Unlike the screwdriver, which leaves the bar when it is used, the light is marked as used
    // and hidden but keeps its place among the held items.
    EXPECT_TRUE(state().lightUsed);
    EXPECT_TRUE(held("Light")) << "the run of f22 decides what becomes of it";
    EXPECT_FALSE(shown("gameAll.games.speedControl.Light"));
}

TEST_F(Use, TheThirdBallOpensTheCabinetHalfASecondLater) {
    for (const char* ball : {"Pinkball", "Redball", "Yellowball"}) {
        give(ball);
    }
    show("f36");
    // Each socket's placing run keeps input for itself until it ends.
    dropOn("Pinkball", "door");
    h.advance(400);
    dropOn("Redball", "door");
    h.advance(400);
    EXPECT_FALSE(state().allBallsPlaced);
    dropOn("Yellowball", "door");
    EXPECT_TRUE(state().allBallsPlaced);
    // Puts the door back to frame 1, so that any later frame proves it was started after the wait.
    // By the first check 320 ms have passed since the drop, by the second 620, on either side of
    // half a second.
    door()->gotoAndStop(1);
    h.advance(300);
    EXPECT_EQ(door()->currentFrame(), 1);
    h.advance(300);
    EXPECT_GE(door()->currentFrame(), 2);
}

TEST_F(Use, ALaterViewSkipsTheWaitOfTheThirdIconWhole) {
    for (const char* icon : {"Icon1", "Icon2", "Icon3"}) {
        give(icon);
    }
    show("f46");
    dropOn("Icon1", "door");
    h.advance(400);
    dropOn("Icon2", "door");
    h.advance(400);
    dropOn("Icon3", "door");
    EXPECT_TRUE(state().allIconsPlaced);
    EXPECT_TRUE(sceneClip()->inputLocked()) << "input is locked at the third icon";
    // Opens input by hand and leaves f46 while the wait is still to come. If the wait outlived its
    // view, it would lock input again in f1, where nothing would lift the lock.
    sceneClip()->unlockInput();
    show("f1");
    h.advance(400);
    EXPECT_FALSE(sceneClip()->inputLocked()) << "the skipped wait does not lock input again";
}

TEST_F(Use, ClosingAViewSwapsTheOpenedOrReadItemsOnce) {
    give("Arrowbox");
    LR_TAP("gameAll.games.speedControl.Arrowbox");
    ASSERT_EQ(sceneClip()->currentLabel(), "f30");
    // Opening the box shows the clue, and that flag is what makes closing exchange the box for the
    // read one.
    EXPECT_TRUE(state().arrowClueSeen);
    LR_TAP("gameAll.games.closebtn");
    EXPECT_FALSE(held("Arrowbox"));
    EXPECT_TRUE(held("Arrowbox1")) << "the read box takes its place at the end";
    // The clue stays seen, so the condition for the swap still holds at the second closing. A
    // count of 1 shows that it was not done again.
    LR_TAP("gameAll.games.speedControl.Arrowbox1");
    LR_TAP("gameAll.games.closebtn");
    EXPECT_EQ(sceneClip()->inventory().count(), 1u) << "the swap happens once";
}

TEST_F(Use, TheRedBoxAndThePinkBoxEachChangeOnce) {
    give("Redbox");
    give("Pinkbox");
    // Set before the box is opened, as if the lid had been lifted; the exchange itself waits for
    // the close button.
    state().redBoxLidOpened = true;
    LR_TAP("gameAll.games.speedControl.Redbox");
    LR_TAP("gameAll.games.closebtn");
    EXPECT_TRUE(held("Redbox1"));
    EXPECT_FALSE(held("Redbox"));
    // The red box has already had its swap in this game, which must not stop the pink box from
    // leaving. Nothing takes the pink box's place.
    state().silverKeyTaken = true;
    LR_TAP("gameAll.games.speedControl.Pinkbox");
    LR_TAP("gameAll.games.closebtn");
    EXPECT_FALSE(held("Pinkbox")) << "the emptied pink box leaves even after the red box swap";
    EXPECT_FALSE(shown("gameAll.games.speedControl.Pinkbox"));
}

TEST_F(Use, APaperClosedBeforeItUnfoldedStaysTheFoldedPaper) {
    give("Abpaper");
    LR_TAP("gameAll.games.speedControl.Abpaper");
    // Opened alone is not enough: the paper is exchanged only when `paperUnfolded` is set too, so
    // closing early has to bring back the folded one whole.
    state().foldedPaperOpened = true;
    LR_TAP("gameAll.games.closebtn");
    EXPECT_TRUE(held("Abpaper"));
    EXPECT_TRUE(shown("gameAll.games.speedControl.Abpaper")) << "no empty cell";
    EXPECT_FALSE(shown("gameAll.games.speedControl.Abpaper1")) << "no stray slot";
    state().paperUnfolded = true;
    LR_TAP("gameAll.games.speedControl.Abpaper");
    LR_TAP("gameAll.games.closebtn");
    EXPECT_TRUE(held("Abpaper1"));
    EXPECT_TRUE(shown("gameAll.games.speedControl.Abpaper1"));
}

// Whatever keeps a swap from happening twice has to start anew with each game, or the second game
// would be left with the unread box.
TEST_F(Use, ASecondGameDoesEachGuardedChangeOnceAgain) {
    give("Arrowbox");
    LR_TAP("gameAll.games.speedControl.Arrowbox");
    LR_TAP("gameAll.games.closebtn");
    ASSERT_TRUE(held("Arrowbox1"));
    // Jumps straight to the end screen, so the new game is started through its button as a player
    // would.
    shellClip()->gotoAndStop("cong");
    LR_TAP("gameAll.plyAgain");
    enterGame();
    give("Arrowbox");
    LR_TAP("gameAll.games.speedControl.Arrowbox");
    LR_TAP("gameAll.games.closebtn");
    EXPECT_TRUE(held("Arrowbox1"));
    EXPECT_EQ(sceneClip()->inventory().count(), 1u);
}

} // namespace

namespace {

// Back pressed with an item in hand opens the exit dialog; the release behind it is no use,
// and the item goes back to the bar as from a drop on no target.
TEST_F(Use, ADropBehindTheExitDialogIsNoUse) {
    give("Screwdriver");
    show("f9");
    engine::Point target;
    ASSERT_TRUE(h.centerOf("gameAll.games.door.hit", target).ok);
    ASSERT_TRUE(h.press("gameAll.games.speedControl.Screwdriver").ok);
    // The item is brought over its right target before Back is pressed, so only the open dialog
    // keeps the release from being a use.
    h.moveTo(target);
    h.advanceFrame();
    ASSERT_TRUE(h.key(engine::Key::Back));
    ASSERT_TRUE(shown("gameAll.exitBg"));
    h.releaseAt(target);
    h.advance(20);
    EXPECT_FALSE(state().screwdriverUsed) << "the drop behind the dialog was used";
    EXPECT_TRUE(held("Screwdriver"));
    EXPECT_FALSE(state().draggingItem);
    // The screwdriver is the only item held, so its own cell is the first one.
    EXPECT_EQ(sceneClip()->inventory().slot("Screwdriver")->x(), scene::Inventory::kFirstCell)
        << "back in its cell";
}

} // namespace
