/*
 * Drives the walkthrough panel through taps and keys while a fake player stands in for the video.
 * The fixture sets a video and enters the room, which loads the player; each test then chooses
 * whether the player reports ready or failed before or after the panel opens. The checks read
 * three things: which clips are shown, whether the game is paused, and the exact list of calls the
 * player received.
 */
#include "support/game_fixture.h"

#include "extras/walkthrough_panel.h"

namespace {

using engine::VideoEvent;
using lockroom_test::GameTest;
using shell::Settings;

constexpr const char* kPanel = "gameAll.games.wthrough1";
constexpr const char* kClose = "gameAll.games.wthrough1.wclsBtn";
constexpr const char* kNote = "gameAll.games.wthrough1.vFail";

// In the room, with a walkthrough video set and the fake player loading it.
class Walkthrough : public GameTest {
protected:
    // The video id must be set before the room is entered, because entering is what loads the
    // player.
    void SetUp() override {
        GameTest::SetUp();
        game->settings().set(Settings::kVideoId, "walkthrough");
        enterGame();
    }
    // The ASSERT returns from this helper only, so a test goes on after a panel that failed to
    // open.
    void open() {
        LR_TAP("gameAll.games.speedControl.helpBut");
        LR_TAP("gameAll.games.HelpMc.wthrwMc");
        ASSERT_TRUE(shown(kPanel));
    }
    void ready() {
        h.video().emit(VideoEvent::Initialised);
        h.video().emit(VideoEvent::Ready);
    }
};

TEST_F(Walkthrough, OpenedBeforeThePlayerIsReadyItGetsItsCloseButtonWhenItIs) {
    EXPECT_EQ(h.video().loads, 1) << "the player loads as the room is shown";
    EXPECT_EQ(h.video().source.videoId, "walkthrough");
    EXPECT_EQ(h.video().source.host, game->settings().get(Settings::kVideoHost));
    EXPECT_EQ(h.video().source.thumbnails, game->settings().get(Settings::kVideoThumbnails));
    open();
    EXPECT_FALSE(shown(kClose));
    EXPECT_FALSE(shown(kNote));

    ready();
    EXPECT_TRUE(shown("gameAll.games.wthrough1.vLoad.player")) << "the player is in vLoad";
    EXPECT_TRUE(shown(kClose)) << "shown as soon as the player is ready";
    EXPECT_TRUE(shellClip()->walkthroughReady());
    // The whole list is compared, so a stray play or cue call while the player becomes ready would
    // fail here too.
    EXPECT_EQ(h.video().calls, std::vector<std::string>{"setSize 650x450"});
    EXPECT_TRUE(shellClip()->pause().playPaused())
        << "the game stays paused while the panel is open";
}

TEST_F(Walkthrough, ClosingStopsTheVideoAndCuesItAtSecondOneForTheNextOpening) {
    struct Case {
        const char* how;
        bool byKey;
    };
    // Both ways of closing run in the same room, so the second round also shows that the panel
    // works again after the first. The calls are cleared after ready(), which leaves only those
    // made by opening and closing in the list checked below.
    for (const Case& c : {Case{"close button", false}, {"Back key", true}}) {
        ready();
        h.video().calls.clear();
        open();
        EXPECT_TRUE(shown(kClose)) << c.how << ": ready before it was opened";
        if (c.byKey) {
            EXPECT_TRUE(h.key(engine::Key::Back));
        } else {
            LR_TAP(kClose);
        }
        EXPECT_FALSE(shown(kPanel)) << c.how;
        EXPECT_FALSE(shown("gameAll.exitBg")) << c.how;
        EXPECT_FALSE(shellClip()->pause().holds(shell::PauseReason::Walkthrough)) << c.how;
        EXPECT_FALSE(shellClip()->pause().playPaused()) << c.how;
        EXPECT_EQ(h.audio().playing("bg").size(), 1u) << c.how << ": the music is back";
        // The order matters as well as the calls: the video is ended first and cued after.
        EXPECT_EQ(h.video().calls,
                  (std::vector<std::string>{"destroy", "cueVideoById walkthrough 1"}))
            << c.how << ": ended, then waiting at second 1 without playing";
    }
    h.video().calls.clear();
    open();
    EXPECT_TRUE(shown(kClose));
    EXPECT_TRUE(h.video().calls.empty()) << "opening again plays nothing";
}

TEST_F(Walkthrough, AVideoThatCannotBeLoadedIsSaidSoAndThePanelCanBeClosed) {
    open();
    // The failure arrives while the panel is open, so the note and the close button must appear
    // without another opening.
    h.video().emit(VideoEvent::Failed);
    EXPECT_TRUE(shown(kNote));
    EXPECT_TRUE(shown(kClose)) << "nothing is pending: closing is safe";
    EXPECT_FALSE(shellClip()->walkthroughReady());
    LR_TAP(kClose);
    EXPECT_FALSE(shown(kPanel));
    EXPECT_FALSE(shellClip()->pause().playPaused());
    EXPECT_TRUE(h.video().calls.empty()) << "no player: stopping the video does nothing";

    // No new event is sent before this second opening, so the panel has to remember the failure.
    open();
    EXPECT_TRUE(shown(kNote));
    EXPECT_TRUE(shown(kClose));
}

TEST_F(Walkthrough, WithNoVideoSetThePanelSaysSoAtOnce) {
    game->settings().set(Settings::kVideoId, "");
    // SetUp has already loaded one player for the first room. The change of setting is tried on a
    // new room, reached by finishing the game and playing again, and the load count must stay at
    // 1.
    shellClip()->gotoAndStop("cong");
    LR_TAP("gameAll.plyAgain");
    enterGame();
    EXPECT_EQ(h.video().loads, 1) << "the new room's panel loads nothing";
    open();
    EXPECT_TRUE(shown(kNote));
    EXPECT_TRUE(shown(kClose));
}

TEST_F(Walkthrough, TheNextGameLoadsANewPlayerAndWaitsForItsReady) {
    // The first player is made ready on purpose: its readiness must not carry over to the panel of
    // the next room.
    ready();
    shellClip()->gotoAndStop("cong");
    LR_TAP("gameAll.plyAgain");
    enterGame();
    EXPECT_EQ(h.video().loads, 2);
    open();
    EXPECT_FALSE(shown(kClose)) << "the close button waits for the new player";
    EXPECT_FALSE(h.exists("gameAll.games.wthrough1.vLoad.player"));
    ready();
    EXPECT_TRUE(shown(kClose));
}

} // namespace
