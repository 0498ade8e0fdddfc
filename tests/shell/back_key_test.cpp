/*
 * Presses Back, Menu and Search and takes focus away and back, then checks the exit dialog, the
 * pause, the music and the presses left to the platform. A Back that the shell takes raises
 * gameAll.exitBg, stops all sound and pauses the play; conBtn takes the dialog away and starts the
 * music again. While the dialog stands, a latch read through exitDialogFromBack() decides whether
 * the next Back is taken or passed on. The stop count keeps growing within a test, so tests that
 * compare it across a step read it beforehand.
 */
#include "support/game_fixture.h"

using engine::Key;
using lockroom_test::GameTest;

namespace {

class BackKey : public GameTest {
protected:
    // Counts copies still sounding; played("bg") also keeps those that were stopped.
    int musicCopiesPlaying() { return static_cast<int>(h.audio().playing("bg").size()); }
    void openHelpLikePanel() {
        // The sound panel is the shell's own panel; opening it pauses the game.
        shellClip()->openSoundPanel();
    }
};

TEST_F(BackKey, OnEveryScreenOpensTheDialogAndContinueRestoresThePlay) {
    // All five labels run in one game, so each pass depends on conBtn having cleaned up after the
    // last.
    for (const char* label : {"start", "ins", "how", "game", "cong"}) {
        shellClip()->gotoAndStop(label);
        h.advance(50);
        int stops = h.audio().stopAllCount();
        EXPECT_TRUE(h.key(Key::Back)) << "the key is taken on " << label;
        EXPECT_TRUE(shown("gameAll.exitBg")) << label;
        EXPECT_TRUE(shellClip()->pause().playPaused()) << label;
        EXPECT_EQ(h.audio().stopAllCount(), stops + 1) << "all sound stops on " << label;
        EXPECT_EQ(musicCopiesPlaying(), 0);

        LR_TAP("gameAll.exitBg.conBtn");
        EXPECT_FALSE(shown("gameAll.exitBg")) << label;
        EXPECT_FALSE(shellClip()->pause().playPaused()) << label;
        // A latch left set would send the next label's Back to the platform instead of the dialog.
        EXPECT_EQ(shellClip()->exitDialogFromBack(), 0);
        auto music = h.audio().playing("bg");
        ASSERT_EQ(music.size(), 1u) << "the music restarts on " << label;
        EXPECT_EQ(music[0]->startMs, 0) << "from its beginning";
    }
}

TEST_F(BackKey, WithAPanelOpenTheDialogComesOverItAndTheGameStaysPaused) {
    enterGame();
    openHelpLikePanel();
    EXPECT_TRUE(h.key(Key::Back));
    EXPECT_TRUE(shown("gameAll.exitBg"));
    EXPECT_TRUE(shown("gameAll.soundMc")) << "the panel stays open under the dialog";
    EXPECT_EQ(musicCopiesPlaying(), 0);
    LR_TAP("gameAll.exitBg.conBtn");
    EXPECT_FALSE(shown("gameAll.exitBg"));
    // Continue lifts the dialog's hold on the play but not the one the open panel has.
    EXPECT_TRUE(shellClip()->pause().playPaused()) << "still paused under the panel";
    EXPECT_TRUE(shellClip()->pause().panelOpen());
    EXPECT_EQ(musicCopiesPlaying(), 1) << "the music plays again";
}

TEST_F(BackKey, WhileItsOwnDialogIsUpThePlatformHandlesIt) {
    ASSERT_TRUE(h.key(Key::Back));
    EXPECT_FALSE(h.key(Key::Back)) << "not taken: the platform's default applies";
    EXPECT_EQ(h.app().defaultBacks, 1);
    EXPECT_TRUE(shown("gameAll.exitBg"));
}

TEST_F(BackKey, FocusLostAndRegainedUnderTheDialogPlaysTheMusicAndClearsTheLatch) {
    ASSERT_TRUE(h.key(Key::Back));
    h.focusLost();
    EXPECT_TRUE(shellClip()->pause().holds(shell::PauseReason::FocusLost));
    h.focusGained();
    EXPECT_FALSE(shellClip()->pause().holds(shell::PauseReason::FocusLost));
    // Regaining focus restarts the music even though the dialog had silenced it.
    EXPECT_EQ(musicCopiesPlaying(), 1) << "the music plays with the dialog still up";
    EXPECT_TRUE(shown("gameAll.exitBg"));
    EXPECT_EQ(shellClip()->exitDialogFromBack(), 0);
    int stops = h.audio().stopAllCount();
    EXPECT_TRUE(h.key(Key::Back)) << "the next Back is taken again";
    EXPECT_TRUE(shown("gameAll.exitBg")) << "and leaves the dialog as it is";
    // With the dialog already up nothing is stopped again, so the music that came back with the
    // focus goes on.
    EXPECT_EQ(h.audio().stopAllCount(), stops);
    EXPECT_EQ(h.app().defaultBacks, 0);
}

TEST_F(BackKey, FocusChangesStopAndRestartTheMusicOnce) {
    h.focusLost();
    h.focusLost();
    EXPECT_EQ(h.audio().stopAllCount(), 1) << "a second loss changes nothing";
    EXPECT_EQ(musicCopiesPlaying(), 0);
    h.focusGained();
    h.focusGained();
    EXPECT_EQ(musicCopiesPlaying(), 1) << "never two copies of the music";
    // Two starts in all: one at start-up and one at the first focusGained().
    EXPECT_EQ(h.audio().played("bg").size(), 2u);
}

TEST_F(BackKey, MenuAndSearchDoNothing) {
    EXPECT_FALSE(h.key(Key::Menu));
    EXPECT_FALSE(h.key(Key::Search));
    EXPECT_FALSE(shown("gameAll.exitBg"));
    EXPECT_EQ(h.app().defaultBacks, 0);
}

TEST_F(BackKey, SignalsALaunchToTheRatingPromptOnlyWhenTheServerWasReached) {
    EXPECT_TRUE(h.key(Key::Back));
    LR_TAP("gameAll.exitBg.conBtn");
    EXPECT_EQ(game->ratingPrompt()->launches(), 0) << "probe still pending";

    h.http().answer(game->settings().probeAddress(), {true, 200, "ok", ""});
    h.advance(40);
    ASSERT_EQ(root()->probeStatus(), shell::AppRoot::Probe::Reached);
    EXPECT_TRUE(h.key(Key::Back));
    // One and not two: the press made while the probe was pending is not counted afterwards.
    EXPECT_EQ(game->ratingPrompt()->launches(), 1);
    EXPECT_TRUE(shown("gameAll.exitBg")) << "and then does its own work";
}

} // namespace
