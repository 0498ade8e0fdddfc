/*
 * Runs the same checks over the table from room::hingedFixtures(), taking views, walls, flags and
 * frames from each entry instead of naming them. A fixture appears twice, up close in its own view
 * and as a twin on a wall, and both choose their frame from the shared state. Tests therefore set
 * flags or tap, let the runs play out, then show a view afresh and compare what is restored.
 * Single fixtures that behave differently, and the sockets that hold placed items, have tests of
 * their own.
 */
#include "support/game_fixture.h"

#include "room/room_data.h"
#include "scene/pickup.h"
#include "scene/views.h"

using lockroom_test::GameTest;
using room::HingedFixture;
using room::Opening;

namespace {

class Fixtures : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
    static std::string path(const HingedFixture& f) {
        // A fixture with a wrapper sits one level deeper, as the door inside a "box" clip; all
        // paths to its targets and content build on this.
        return std::string("gameAll.games.") + (f.wrapper.empty() ? "door" : "box.door");
    }
    engine::Clip* fixture(const HingedFixture& f) { return h.findAs<engine::Clip>(path(f)); }
    // The twin on its wall.
    engine::Clip* twin(const HingedFixture& f) {
        // Number 15, for example, gives "gameAll.games.twin15". If the table names a wrapper for
        // the twin, the clip that changes frames is the child "twin" inside it.
        std::string name = "gameAll.games.twin" + std::to_string(f.number);
        return h.findAs<engine::Clip>(f.twinWrapper.empty() ? name : name + ".twin");
    }
    // Twins are compared by frame number and fixtures by label. The number for a given hinge state
    // comes from room::twinFrame, as it depends on the fixture.
    int twinA3(const HingedFixture& f) { return room::twinFrame(f, room::HingeFrame::Open); }
    int twinA5(const HingedFixture& f) { return room::twinFrame(f, room::HingeFrame::ClosedAgain); }
    // Shows a view afresh, as a player coming back to it.
    void show(std::string_view view) {
        // Goes by way of another view so that the wanted one is really entered again. "main"
        // serves for that, except when "main" itself is wanted; then it is "f1".
        sceneClip()->gotoAndStop(view == "main" ? "f1" : "main");
        sceneClip()->gotoAndStop(view);
    }
    // Tap targets carry the fixture's number in their names: for fixture 7 the tag is "d7", and
    // its targets are "d7close" and "d7again".
    std::string tag(const HingedFixture& f) { return "d" + std::to_string(f.number); }
    // Taps a tap target of the fixture near its top left corner, as a player taps the open
    // doorway beside the item lying in it.
    void tapTarget(const HingedFixture& f, const std::string& what) {
        engine::DisplayObject* t = h.find(path(f) + "." + tag(f) + what);
        ASSERT_NE(t, nullptr) << tag(f) << what;
        // The point is (8, 8) in the target's own space, turned into stage coordinates, so it
        // follows the fixture wherever its view places it.
        auto r = h.tapPoint(t->localToGlobal({8, 8}));
        ASSERT_TRUE(r.ok) << r.message;
    }
    size_t doorSounds() { return h.audio().played("door").size(); }

    // Starts the opening run the way the game does for this fixture.
    void startOpening(const HingedFixture& f) {
        // Apart from ByItself, which shows the view itself, each way needs the fixture's view to
        // be showing already, because it taps or plays the clip found there.
        switch (f.opening) {
        case Opening::Tap:
            LR_TAP(path(f) + "." + tag(f) + "open");
            break;
        case Opening::Outside:
            state().*f.condition = true;
            // A non-zero unlockRelease means that an unlocking run starting at "a6" comes before
            // the opening. With zero the opening run starts directly on frame 2.
            f.unlockRelease ? fixture(f)->gotoAndPlay("a6") : fixture(f)->gotoAndPlay(2);
            break;
        case Opening::Puzzle:
            state().*f.condition = true;
            fixture(f)->gotoAndPlay(2);
            break;
        case Opening::ByItself:
            // Here the flag comes first and the view second: the fixture starts its run on being
            // shown with the trigger set.
            state().*f.trigger = true;
            show(f.view);
            break;
        }
    }
};

// The whole cycle of every fixture: it opens with input held and the hinge sound, offers
// its content, closes, is restored closed again, reopens and is restored open; its twin
// on the wall shows each state.
TEST_F(Fixtures, EveryFixtureOpensClosesReopensAndRemembersOnItsWall) {
    for (const HingedFixture& f : room::hingedFixtures()) {
        SCOPED_TRACE("fixture " + std::to_string(f.number));
        state() = state::GameState{};
        show(f.wall);
        ASSERT_NE(twin(f), nullptr);
        EXPECT_EQ(twin(f)->currentFrame(), 1) << "the twin starts closed";
        show(f.view);
        ASSERT_NE(fixture(f), nullptr);
        EXPECT_EQ(fixture(f)->currentFrame(), 1);
        size_t sounds = doorSounds();
        startOpening(f);
        if (f.unlockRelease) {
            // Lets the unlocking run pass, so that the lock and the sound checked next belong to
            // the opening run.
            h.advance(600);
        }
        h.advance(40);
        EXPECT_TRUE(sceneClip()->inputLocked()) << "the opening run holds input";
        EXPECT_EQ(doorSounds(), sounds + 1) << "with the hinge sound";
        h.advance(1500);
        EXPECT_EQ(fixture(f)->currentFrameLabel(), "a3");
        EXPECT_FALSE(sceneClip()->inputLocked()) << "and gives it back";
        EXPECT_TRUE(shown(path(f) + "." + std::string(f.content)));

        tapTarget(f, "close");
        // Set by the tap itself, before the closing run has played; a player who leaves during the
        // run would already have it recorded.
        EXPECT_TRUE(state().*f.closed);
        h.advance(1500);
        EXPECT_EQ(fixture(f)->currentFrameLabel(), "a5");
        EXPECT_FALSE(sceneClip()->inputLocked());
        show(f.wall);
        EXPECT_EQ(twin(f)->currentFrame(), twinA5(f)) << "the twin shows it closed again";
        show(f.view);
        EXPECT_EQ(fixture(f)->currentFrameLabel(), "a5") << "restored closed again";

        tapTarget(f, "again");
        h.advance(1500);
        EXPECT_EQ(fixture(f)->currentFrameLabel(), "a3");
        // Both flags must be cleared, since a closed flag left behind would restore the fixture as
        // "a5" the next time it is shown.
        EXPECT_FALSE(state().*f.closed);
        EXPECT_FALSE(state().*f.again) << "the opening run clears both";
        show(f.view);
        EXPECT_EQ(fixture(f)->currentFrameLabel(), "a3") << "restored open";

        LR_TAP(path(f) + "." + std::string(f.content));
        h.advance(1000);
        EXPECT_TRUE(state().*scene::pickupFor(f.content)->flag);
        // Closing and reopening after the pickup shows that the opening run does not bring the
        // taken item back.
        tapTarget(f, "close");
        h.advance(1500);
        tapTarget(f, "again");
        h.advance(1500);
        EXPECT_FALSE(shown(path(f) + "." + std::string(f.content))) << "taken for good";
        show(f.wall);
        EXPECT_EQ(twin(f)->currentFrame(), twinA3(f));
        EXPECT_FALSE(twin(f)->child(f.content)->visible()) << "the twin's too";
    }
}

TEST_F(Fixtures, OnlyTapOpenedFixturesOfferATapWhileClosed) {
    for (const HingedFixture& f : room::hingedFixtures()) {
        state() = state::GameState{};
        show(f.view);
        // A null result means the target is not on display at all, which is what a fixture opened
        // in another way must show while it waits.
        bool offered = h.find(path(f) + "." + tag(f) + "open") != nullptr;
        EXPECT_EQ(offered, f.opening == Opening::Tap) << "fixture " << f.number;
        EXPECT_EQ(fixture(f)->currentFrame(), 1) << "fixture " << f.number << " waits";
    }
}

const HingedFixture& number(int n) {
    for (const HingedFixture& f : room::hingedFixtures()) {
        if (f.number == n) {
            return f;
        }
    }
    // An unknown number ends the calling test with this message, so the callers can use the
    // reference without a check.
    throw std::runtime_error("no fixture " + std::to_string(n));
}

TEST_F(Fixtures, TheTwinOfFifteenOpensSilentlyWhenShownFirstAndTheCloseUpIsThenOpen) {
    const HingedFixture& f = number(15);
    state().slidingGridSolved = true;
    size_t sounds = doorSounds();
    show(f.wall);
    h.advance(40);
    // The twin's own run sets the flag that the close-up reads, so the opening counts as done
    // before the fixture has been seen up close. That is why the view then shows it at rest.
    EXPECT_TRUE(state().gridCompartmentOpened);
    EXPECT_FALSE(sceneClip()->inputLocked()) << "its run blocks nothing";
    h.advance(1000);
    EXPECT_EQ(twin(f)->currentFrame(), twinA3(f));
    EXPECT_EQ(doorSounds(), sounds) << "and plays no sound";
    show(f.view);
    EXPECT_EQ(fixture(f)->currentFrameLabel(), "a3") << "the close-up shows it open at once";
    EXPECT_EQ(doorSounds(), sounds);
}

TEST_F(Fixtures, TheTwinOfFiveShownFirstRunsAsItsFixtureWould) {
    const HingedFixture& f = number(5);
    state().finalKeyUsed = true;
    // Set by hand to prove that the twin's run clears it, as a fixture's opening run does;
    // otherwise the open cabinet would be remembered as closed.
    state().fixture5ClosedAgain = true;
    show(f.wall);
    h.advance(40);
    EXPECT_TRUE(state().nicheCabinetOpened);
    EXPECT_FALSE(state().fixture5ClosedAgain);
    EXPECT_TRUE(sceneClip()->inputLocked());
    EXPECT_EQ(doorSounds(), 1u);
    h.advance(1000);
    EXPECT_FALSE(sceneClip()->inputLocked());
    EXPECT_EQ(twin(f)->currentFrame(), twinA3(f));
    show(f.view);
    EXPECT_EQ(fixture(f)->currentFrameLabel(), "a3");
    EXPECT_EQ(doorSounds(), 1u) << "the close-up does not run again";
}

TEST_F(Fixtures, TheTwinOfSevenWaitsForTheCloseUpToBeShown) {
    const HingedFixture& f = number(7);
    // The lock is solved, yet the twin stays shut for a whole second. Its once-flag is set when
    // the close-up runs, so the order of the two views decides what the wall shows.
    state().arrowLockSolved = true;
    show(f.wall);
    h.advance(1000);
    EXPECT_EQ(twin(f)->currentFrame(), 1) << "it tests only its once-flag";
    show(f.view);
    h.advance(1000);
    EXPECT_EQ(fixture(f)->currentFrameLabel(), "a3");
    show(f.wall);
    EXPECT_EQ(twin(f)->currentFrame(), twinA3(f));
}

TEST_F(Fixtures, TheOpeningRunsOfSevenAndEightTakeTheirClueOutOfTheBar) {
    for (auto [n, slot] : {std::pair{7, "Arrowbox1"}, {8, "Abpaper1"}}) {
        const HingedFixture& f = number(n);
        state() = state::GameState{};
        engine::DisplayObject* s = sceneClip()->inventory().slot(slot);
        s->setVisible(true);
        sceneClip()->inventory().add(s);
        // The clue is in the bar before the opening starts, so its absence afterwards is the work
        // of that run.
        show(f.view);
        startOpening(f);
        h.advance(1500);
        EXPECT_FALSE(sceneClip()->inventory().holds(slot)) << slot;
    }
}

TEST_F(Fixtures, TheStrongboxGivesInputBackForOneFrameBetweenItsRuns) {
    const HingedFixture& f = number(11);
    show(f.view);
    state().silverKeyUsed = true;
    fixture(f)->gotoAndPlay("a6");
    EXPECT_TRUE(sceneClip()->inputLocked());
    bool freeBetween = false;
    // Steps single frames up to the start of the opening, because input is free on just one of
    // them and a longer advance would jump over it. A free frame counts only at unlockRelease.
    for (int k = 0; k < 40 && fixture(f)->currentFrame() < f.frames.a2; ++k) {
        h.advanceFrame();
        freeBetween = freeBetween || (fixture(f)->currentFrame() == f.unlockRelease &&
                                      !sceneClip()->inputLocked());
    }
    EXPECT_TRUE(freeBetween);
    EXPECT_TRUE(sceneClip()->inputLocked()) << "the opening run locks again";
}

// Sockets: restored without a run; the release gives input back even when the scene had
// locked it again meanwhile.
TEST_F(Fixtures, SocketsShowWhatWasPlacedAndTheirReleaseIsASwitch) {
    state().pinkBallPlaced = true;
    state().redBallPlaced = true;
    show("f36");
    auto socket = [&](const char* d) {
        return h.findAs<engine::Clip>("gameAll.games.door." + std::string(d));
    };
    EXPECT_EQ(socket("d1")->currentFrameLabel(), "a3") << "placed: at rest at once";
    EXPECT_EQ(socket("d2")->currentFrameLabel(), "a3");
    EXPECT_EQ(socket("d3")->currentFrame(), 1) << "the third is empty";
    socket("d3")->gotoAndPlay(2);
    EXPECT_TRUE(sceneClip()->inputLocked());
    // Locks a second time on top of the run's own lock. If locks were counted, the single release
    // at the end would leave one standing; input must be free all the same.
    sceneClip()->lockInput();
    h.advance(400);
    EXPECT_EQ(socket("d3")->currentFrameLabel(), "a3");
    EXPECT_FALSE(sceneClip()->inputLocked());
    show("f2");
    engine::Clip* holder = twin(number(9));
    ASSERT_NE(holder, nullptr);
    // The third socket's run was started directly on its clip, without its flag being set here, so
    // the wall still shows two balls and not three.
    int placed = 0;
    for (const char* d : {"d1", "d2", "d3"}) {
        auto* socketTwin = holder->childAs<engine::Clip>(d);
        ASSERT_NE(socketTwin, nullptr) << d;
        placed += socketTwin->currentFrameLabel() == "a3";
    }
    EXPECT_EQ(placed, 2) << "the twins show the two placed balls without a run";
}

// Open with everything set into its sockets, the ball panel and the icon panel lay what they
// hold over the middle socket, in the close-up and on the wall alike.
TEST_F(Fixtures, ATwinLaysItsContentOverItsSocketsAsItsFixtureDoes) {
    for (int n : {9, 13}) {
        const HingedFixture& f = number(n);
        state().*f.condition = true;
        // Fills the sockets that belong to this fixture, matched by the holder's class name, and
        // leaves those of other fixtures empty.
        for (const room::Socket& k : room::sockets()) {
            if (k.holder == f.clipClass) {
                state().*k.flag = true;
            }
        }
        auto contentOverMiddleSocket = [&](engine::Clip* holder) {
            engine::DisplayObject* content = holder->child(f.content);
            engine::DisplayObject* socket = holder->child("d2");
            // A higher child index is drawn later and so lies on top. A missing content or socket
            // gives false, which fails the check instead of following a null pointer.
            return content && socket && holder->childIndex(content) > holder->childIndex(socket);
        };
        show(f.view);
        ASSERT_NE(fixture(f), nullptr);
        EXPECT_TRUE(contentOverMiddleSocket(fixture(f))) << "fixture " << n << " up close";
        show(f.wall);
        ASSERT_NE(twin(f), nullptr);
        EXPECT_EQ(twin(f)->currentFrame(), twinA3(f));
        EXPECT_TRUE(contentOverMiddleSocket(twin(f))) << "fixture " << n << " on its wall";
    }
}

TEST_F(Fixtures, ANewGameAfterAWinStartsWithEveryFixtureClosed) {
    for (const HingedFixture& f : room::hingedFixtures()) {
        // With these two flags a fixture counts as opened and closed again, which is "a5" and not
        // frame 1. Finding frame 1 after the reset therefore shows that both the close-up and the
        // wall start over.
        state().*f.condition = true;
        state().*f.closed = true;
    }
    state().resetForNewGame();
    for (const HingedFixture& f : room::hingedFixtures()) {
        show(f.view);
        EXPECT_EQ(fixture(f)->currentFrame(), 1) << "fixture " << f.number;
        show(f.wall);
        EXPECT_EQ(twin(f)->currentFrame(), 1) << "twin of " << f.number;
    }
}

} // namespace
