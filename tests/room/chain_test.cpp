/*
 * Plays the room's chain of items, from the candle to the final key, as taps and drags through the
 * running game. Items are put straight into the bar, pressed to open their view or dropped onto
 * it, and the run that follows is stepped until it gives input back. Flags in the shared game
 * state stand in for steps done earlier, and they have to be set before the view that reads them
 * is shown. After a drop the checks mostly go through heldUntil, which fails if input is free
 * before the awaited event.
 */
#include "support/game_fixture.h"

#include "room/chain.h"

#include <functional>

using lockroom_test::GameTest;

namespace {

class Chain : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
    engine::DisplayObject* slot(const char* name) { return sceneClip()->inventory().slot(name); }
    // Being held and being shown are two separate facts, so both are set here. Tests rely on them
    // coming apart: a light standing by the box is still held while its slot is hidden. The name
    // must be that of an existing slot, as the pointer is used directly.
    void give(const char* name) {
        slot(name)->setVisible(true);
        sceneClip()->inventory().add(slot(name));
    }
    bool held(const char* name) { return sceneClip()->inventory().holds(name); }
    bool showsSlot(const char* name) {
        return shown(std::string("gameAll.games.speedControl.") + name);
    }
    std::string view() { return sceneClip()->currentLabel(); }
    // Looked up on every call, so a test gets the clip of the view now showing and not one kept
    // from an earlier view.
    engine::Clip* door() { return h.findAs<engine::Clip>("gameAll.games.door"); }
    bool locked() { return sceneClip()->inputLocked(); }
    // Shows a view afresh, as a player coming back to it.
    void show(const char* label) {
        // The detour over "f1" makes sure the label is entered anew even when it is already
        // showing, so the view picks its state from the flags as they stand now.
        sceneClip()->gotoAndStop("f1");
        sceneClip()->gotoAndStop(label);
    }
    void press(const char* name) { LR_TAP(std::string("gameAll.games.speedControl.") + name); }
    // Drags a slot onto a drop area of the view; the drag ends a frame later.
    void dropOn(const char* name, const std::string& target = "door.hit") {
        // The target is relative to "gameAll.games". The default is the hit area directly in the
        // view's door clip; a lock nested deeper needs its own path, such as "door.door1.hit".
        auto r =
            h.drag(std::string("gameAll.games.speedControl.") + name, "gameAll.games." + target);
        // A failed assertion leaves this helper alone; the calling test records the failure and
        // goes on with its next statement.
        ASSERT_TRUE(r.ok) << r.message;
        h.advanceFrame();
    }
    // Plays frame by frame until `done`, failing at the first frame where input is free
    // before it: a run that can be left half way.
    void heldUntil(const std::function<bool()>& done, const char* what) {
        // The condition is tested before the lock, so on the frame where the event arrives input
        // may already be free. The bound of 200 frames turns a run that stalls into a failure
        // instead of an endless loop.
        for (int frame = 0; frame < 200; ++frame) {
            if (done()) {
                return;
            }
            ASSERT_TRUE(locked()) << "input came back before " << what << ", frame " << frame;
            h.advanceFrame();
        }
        FAIL() << what << " never happened";
    }
    // The frame on which a run gives input back.
    std::function<bool()> frameIs(int frame, std::string path = "gameAll.games.door") {
        // The clip is found again on each call, and a missing one counts as "not yet", so the wait
        // goes on across a change of view. The frame has to match exactly, which works because
        // heldUntil looks after every single step.
        return [this, frame, path] {
            auto* c = h.findAs<engine::Clip>(path);
            return c && c->currentFrame() == frame;
        };
    }
    // A box lit and unlocked, its "con" run played, as the light target left it.
    void openKeyBox() {
        // Sets flags and plays nothing, so it must come before the view is shown. The flag for the
        // second light is not among them; a test that needs it sets it as well.
        state().matchboxUsed = state().keyInKeyBox = state().lightReachedKeyBox =
            state().keyBoxUnlocked = true;
    }
};

TEST_F(Chain, TheMatchboxLightsTheCandleWhichBecomesTheLight) {
    give("Candle");
    press("Candle");
    ASSERT_EQ(view(), "f20");
    EXPECT_TRUE(locked()) << "the candle is being set down";
    // The first of two runs in this view: it comes to rest on "a3" and hands input back, since the
    // matchbox still has to be dragged in. The second run closes the view and so may not pause
    // like this.
    h.advance(300);
    EXPECT_EQ(door()->currentFrameLabel(), "a3");
    EXPECT_TRUE(state().candleRunPlayed);
    EXPECT_FALSE(locked());
    give("Matchbox");
    dropOn("Matchbox");
    // Already set one frame after the drop, while the run is still under way. The flag marks the
    // match as used, not the light as ready; that is lightTaken, checked after the view has
    // closed.
    EXPECT_TRUE(state().matchboxUsed);
    // Held until the candle is the light: closed a frame sooner, it would stay a candle that
    // lit the key box, with no light in the bar.
    heldUntil([&] { return view() == "main"; }, "the candle turned into the light");
    EXPECT_EQ(view(), "main") << "the view closes by itself";
    EXPECT_FALSE(locked());
    EXPECT_TRUE(state().lightTaken);
    EXPECT_FALSE(held("Candle"));
    EXPECT_FALSE(showsSlot("Candle"));
    EXPECT_TRUE(held("Light"));
    EXPECT_TRUE(showsSlot("Light"));
}

// The box opens from whichever of light and key comes second, and nothing can be left
// half way: the lock holds input from its first frame into the "con" run.
TEST_F(Chain, TheKeyBoxOpensInEitherOrderOfLightAndKey) {
    for (bool keyFirst : {true, false}) {
        SCOPED_TRACE(keyFirst ? "key first" : "light first");
        // Flags and scene clip both go back to their start, so the second order does not meet a
        // box that the first one left open.
        state() = state::GameState{};
        sceneClip()->gotoAndPlay(1);
        h.advance(100);
        give("Key1");
        if (keyFirst) {
            press("Key1");
            ASSERT_EQ(view(), "f21");
            EXPECT_EQ(door()->currentFrame(), 1) << "the box waits in the dark";
            dropOn("Key1");
            // The wait is on the nested key clip because the door itself stays on frame 1 in the
            // dark: the turning of the key and the opening of the box are separate runs.
            heldUntil(
                [&] {
                    return h.findAs<engine::Clip>("gameAll.games.door.canKey")->currentFrame() ==
                           room::KeyBoxLock::kTurned;
                },
                "the key turned");
            EXPECT_FALSE(locked()) << "in the dark, the turned key gives input back";
            EXPECT_EQ(door()->currentFrame(), 1);
            EXPECT_FALSE(state().keyBoxUnlocked);
            LR_TAP("gameAll.games.closebtn");
            ASSERT_TRUE(showsSlot("Key1")) << "the key in its box still opens it";
            // Set while the view is closed, so the next press of the key shows the box lit. With
            // the key already in it, the light is the second of the two and the box opens without
            // another drop.
            state().matchboxUsed = true;
            press("Key1");
            ASSERT_EQ(view(), "f21");
            give("Light"); // lit meanwhile, and set down by the box
            slot("Light")->setVisible(false);
            // The key was turned on the earlier visit, so it is restored at its end position
            // rather than turned again.
            EXPECT_EQ(h.findAs<engine::Clip>("gameAll.games.door.canKey")->currentFrameLabel(),
                      "end");
            heldUntil(frameIs(room::KeyBoxClip::kOpeningRelease), "the box was open");
            // The wait stops on the release frame; one step more brings the clip to kOpen, which
            // the checks shared by both orders expect.
            h.advanceFrame();
        } else {
            state().matchboxUsed = true;
            press("Key1");
            ASSERT_EQ(view(), "f21");
            give("Light"); // lit meanwhile, and set down by the box
            slot("Light")->setVisible(false);
            EXPECT_FALSE(showsSlot("Light")) << "the light stands by the box";
            // With the light first, its run ends on "a3" within 300 ms and gives input back,
            // because the key must still be dropped. After that drop input stays held right up to
            // the opening's release.
            h.advance(300);
            EXPECT_EQ(door()->currentFrameLabel(), "a3");
            EXPECT_TRUE(state().lightReachedKeyBox);
            EXPECT_FALSE(locked());
            dropOn("Key1");
            EXPECT_TRUE(state().keyInKeyBox);
            heldUntil(frameIs(room::KeyBoxClip::kOpeningRelease), "the box was open");
            h.advanceFrame();
        }
        EXPECT_EQ(door()->currentFrame(), room::KeyBoxClip::kOpen);
        EXPECT_TRUE(state().keyBoxUnlocked);
        // Nothing in this test sets nicheLit, and that is why a second light is given. The
        // opposite case, with the niche lit beforehand, has a test of its own further down.
        EXPECT_TRUE(state().secondLightHandedOut);
        EXPECT_TRUE(held("Light2")) << "the light target is still dark: a second light";
        EXPECT_TRUE(showsSlot("Light2"));
        h.advance(1000);
        EXPECT_EQ(door()->currentFrame(), room::KeyBoxClip::kOpen) << "and it plays no more";
        LR_TAP("gameAll.games.closebtn");
        EXPECT_FALSE(showsSlot("Key1"));
        // Frame 2 of the slot is the state in which pressing the first light leads to the box.
        // Other tests put the slot on that frame by hand when they start with the box already
        // open.
        auto* light = dynamic_cast<engine::Clip*>(slot("Light"));
        EXPECT_EQ(light->currentFrame(), 2) << "the light now opens the box";
        press("Light");
        ASSERT_EQ(view(), "f21");
        EXPECT_EQ(door()->currentFrameLabel(), "a5") << "shown open, the run not played again";
        EXPECT_FALSE(locked());
        LR_TAP("gameAll.games.closebtn");
    }
}

// A key put into the dark box is held again on closing it, as the way back in; once the
// box is open the key is spent, and the box may close by itself at the small key's pickup.
TEST_F(Chain, AKeyLeftInTheDarkBoxLeavesTheBarOnceTheBoxIsOpen) {
    give("Key1");
    give("Cutter");
    press("Key1");
    dropOn("Key1");
    h.advance(500);
    LR_TAP("gameAll.games.closebtn");
    ASSERT_TRUE(held("Key1"));
    // From here the box counts as lit. Pressing the key then starts the opening by itself, as the
    // key was put in before the view was closed.
    state().matchboxUsed = true;
    give("Light");
    press("Key1");
    ASSERT_EQ(view(), "f21");
    heldUntil(frameIs(room::KeyBoxClip::kOpeningRelease), "the box was open");
    h.advanceFrame();
    // Checked while the view is still open: the key leaves the bar at the opening, not at the
    // later closing.
    EXPECT_FALSE(held("Key1"));
    EXPECT_FALSE(showsSlot("Key1"));
    dropOn("Cutter");
    h.advance(2000);
    ASSERT_TRUE(state().smallKeyTaken);
    ASSERT_EQ(view(), "main") << "the box closed by itself";
    EXPECT_FALSE(held("Key1")) << "no empty cell is left in the bar";
    EXPECT_TRUE(held("Mkey"));
}

TEST_F(Chain, TheCutHoldsInputUntilTheSmallKeyIsTakenAndTheBoxCloses) {
    openKeyBox();
    give("Light");
    give("Cutter");
    dynamic_cast<engine::Clip*>(slot("Light"))->gotoAndStop(2);
    press("Light");
    ASSERT_EQ(view(), "f21");
    ASSERT_EQ(door()->currentFrameLabel(), "a5");
    dropOn("Cutter");
    EXPECT_TRUE(state().cutterUsed);
    // No frame is stepped after this wait, so the checks below must hold on the very frame the
    // small key reaches the bar: input free, both tools gone and the view closed together.
    heldUntil([&] { return held("Mkey"); }, "the small key was taken");
    EXPECT_FALSE(locked());
    EXPECT_TRUE(state().smallKeyTaken);
    EXPECT_TRUE(state().lightRemovedForGood);
    EXPECT_FALSE(held("Light")) << "its work in the box is done";
    EXPECT_FALSE(showsSlot("Light"));
    EXPECT_FALSE(held("Cutter"));
    EXPECT_EQ(view(), "main") << "the box closes by itself";
}

// What the lit niche does with the light used, after the steps before it.
TEST_F(Chain, TheLightTargetLightsTheNicheWithEitherLight) {
    struct Case {
        const char* why;
        const char* light;
        // The first is copied into smallKeyTaken and the second into lightRemovedForGood. When the
        // second is set, the first light is also left out of the bar.
        bool mkeyTaken, splicelight;
        bool lightHeld, lightShown;
    };
    // In the first row "Light" itself is dropped and still ends up held and shown, so lighting the
    // niche does not spend it. In the last row it was gone beforehand, and it must not come back.
    const Case cases[] = {
        {"the first light, before the box opened", "Light", false, false, true, true},
        {"the second light, the box still open", "Light2", false, false, true, true},
        {"the second light after the small key took the first", "Light2", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        state() = state::GameState{};
        sceneClip()->gotoAndPlay(1);
        h.advance(100);
        state().smallKeyTaken = c.mkeyTaken;
        state().lightRemovedForGood = c.splicelight;
        if (!c.splicelight) {
            give("Light");
            if (std::string(c.light) == "Light2") {
                dynamic_cast<engine::Clip*>(slot("Light"))->gotoAndStop(2);
            }
        }
        if (std::string(c.light) == "Light2") {
            give("Light2");
        }
        show("f22");
        dropOn(c.light);
        EXPECT_TRUE(state().lightUsed);
        heldUntil([&] { return state().nicheLit; }, "the niche was lit");
        // The wait ends on the flag; the lock and the change to "f23" are checked one frame later.
        h.advanceFrame();
        EXPECT_FALSE(locked()) << "input comes back only once the niche counts as lit";
        EXPECT_EQ(view(), "f23");
        EXPECT_EQ(held("Light"), c.lightHeld);
        EXPECT_EQ(showsSlot("Light"), c.lightShown) << "never a light outside the bar";
        EXPECT_FALSE(held("Light2"));
    }
}

TEST_F(Chain, TheSecondLightIsTheOneThatFitsOnceTheBoxIsOpen) {
    openKeyBox();
    state().secondLightHandedOut = true;
    give("Light");
    give("Light2");
    dynamic_cast<engine::Clip*>(slot("Light"))->gotoAndStop(2);
    show("f22");
    // The slot stands on frame 2, so this press changes the view to "f21" although the light
    // target is showing, and lightUsed stays false.
    press("Light");
    EXPECT_EQ(view(), "f21") << "the first light now opens the box instead";
    EXPECT_FALSE(state().lightUsed);
    LR_TAP("gameAll.games.closebtn");
    show("f22");
    dropOn("Light2");
    EXPECT_TRUE(state().lightUsed);
    EXPECT_FALSE(held("Light2"));
}

TEST_F(Chain, AnOpeningAfterTheNicheIsLitHandsOutNoSecondLight) {
    // The first flag makes the box lit, the second says the light target has had its light, so the
    // opening has no reason to hand out another.
    state().matchboxUsed = state().nicheLit = true;
    give("Light");
    give("Key1");
    press("Key1");
    h.advance(300);
    dropOn("Key1");
    heldUntil(frameIs(room::KeyBoxClip::kOpeningRelease), "the box was open");
    h.advanceFrame();
    EXPECT_TRUE(state().keyBoxUnlocked);
    EXPECT_FALSE(state().secondLightHandedOut);
    EXPECT_FALSE(held("Light2"));
    EXPECT_FALSE(showsSlot("Light"));
}

TEST_F(Chain, TheDrillGivesInputBackOnlyOnceTheKeySitsOnIt) {
    give("Dril");
    give("Mkeyfit");
    give("Feilen");
    press("Dril");
    ASSERT_EQ(view(), "f24");
    dropOn("Mkeyfit");
    heldUntil([&] { return state().keyBlankOnDrill; }, "the key sat on the drill");
    EXPECT_FALSE(locked());
    EXPECT_EQ(door()->currentFrameLabel(), "a3");
    dropOn("Feilen");
    // The count runs from the start of the test, so a single sound also means that setting the key
    // on the drill made none.
    EXPECT_EQ(h.audio().played("tool").size(), 1u);
    heldUntil(frameIs(room::DrillClip::kFilingRelease), "the key was filed");
    h.advanceFrame();
    EXPECT_FALSE(locked());
    LR_TAP("gameAll.games.door.finalkey");
    h.advance(1000);
    EXPECT_TRUE(held("Finalkey"));
    EXPECT_FALSE(held("Dril"));
    EXPECT_FALSE(showsSlot("Dril"));
    EXPECT_EQ(view(), "main");
}

// A step whose item was used but whose run never reached its end is finished on the next
// showing rather than lost.
TEST_F(Chain, AUsedItemIsNeverLostToAnUnfinishedRun) {
    // Used but not yet on the drill is the state an interrupted run leaves behind. Showing the
    // view has to complete the step at once, without a run and without locking input.
    state().keyBlankUsed = true;
    show("f24");
    EXPECT_EQ(door()->currentFrameLabel(), "a3");
    EXPECT_TRUE(state().keyBlankOnDrill);
    EXPECT_FALSE(locked());

    give("Light");
    // Held but hidden, as a light standing in the view would be. Finishing the step must also
    // bring the slot back into the bar.
    slot("Light")->setVisible(false);
    state().lightUsed = true;
    show("f22");
    EXPECT_TRUE(state().nicheLit);
    EXPECT_EQ(view(), "f23");
    EXPECT_TRUE(showsSlot("Light"));
    EXPECT_FALSE(locked());
}

TEST_F(Chain, TheSmallKeyFreesTheBlankAndTheFinalKeyOpensTheCabinet) {
    state().nicheLit = true;
    give("Mkey");
    show("f22");
    ASSERT_EQ(view(), "f23");
    dropOn("Mkey");
    EXPECT_TRUE(state().smallKeyUsed);
    heldUntil(frameIs(room::SmallKeyTarget::kOpeningRelease), "the hatch was open");
    h.advanceFrame();
    EXPECT_FALSE(locked());
    LR_TAP("gameAll.games.door.mkeyfit");
    h.advance(1000);
    EXPECT_TRUE(held("Mkeyfit"));

    // Taking the blank has moved the niche on, so showing "f22" now ends at "f25" and no longer at
    // "f23".
    give("Finalkey");
    show("f22");
    ASSERT_EQ(view(), "f25");
    dropOn("Finalkey", "door.door1.hit");
    EXPECT_TRUE(state().finalKeyUsed);
    heldUntil(frameIs(room::CabinetLock::kTurningRelease, "gameAll.games.door.door1"),
              "the cabinet was shown");
    // The lock's release is the last frame of the old view; the step after it shows "f26", where
    // the cabinet clip can first be found.
    h.advanceFrame();
    EXPECT_EQ(view(), "f26");
    auto* cabinet = h.findAs<engine::Clip>("gameAll.games.box.door");
    EXPECT_GE(cabinet->currentFrame(), 2) << "it opens on its first showing";
    h.advance(1000);
    EXPECT_EQ(cabinet->currentFrameLabel(), "a3");
    EXPECT_FALSE(locked());
    EXPECT_TRUE(shown("gameAll.games.box.door.jewelbox"));
}

TEST_F(Chain, TheNicheLeadsToTheFirstUnfinishedStep) {
    struct Case {
        std::vector<state::Flag> done;
        const char* view;
    };
    // Rows build on one another. Using the small key alone still leads to "f23", as the blank is
    // waiting there; taking the blank moves on to "f25". The last row adds two flags at once.
    const Case cases[] = {
        {{}, "f22"},
        {{&state::GameState::nicheLit}, "f23"},
        {{&state::GameState::nicheLit, &state::GameState::smallKeyUsed}, "f23"},
        {{&state::GameState::nicheLit, &state::GameState::smallKeyUsed,
          &state::GameState::keyBlankTaken},
         "f25"},
        {{&state::GameState::nicheLit, &state::GameState::smallKeyUsed,
          &state::GameState::keyBlankTaken, &state::GameState::finalKeyUsed,
          &state::GameState::nicheCabinetOpened},
         "f26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        state() = state::GameState{};
        for (state::Flag f : c.done) {
            state().*f = true;
        }
        show("f2");
        LR_TAP("gameAll.games.m13");
        EXPECT_EQ(view(), c.view) << c.done.size() << " steps done";
    }
}

} // namespace
