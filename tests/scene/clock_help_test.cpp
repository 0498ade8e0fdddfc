/*
 * Tests the game clock together with the panels that stop it: the help menu and what it opens, the
 * sound panel, the exit dialog and the walkthrough. Taps and keys open and close them, while
 * seconds() moves the time on, and the count in state() shows whether play was paused. The
 * walkthrough stops the background music too, so its tests also look for one "bg" sound after it
 * closes. The last tests end the game and start another, to see that neither the count nor a pause
 * carries over.
 */
#include "support/game_fixture.h"

using engine::Key;
using lockroom_test::GameTest;

namespace {

class ClockAndHelp : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A video to load, so that the walkthrough's player is still pending.
        game->settings().set(shell::Settings::kVideoId, "walkthrough");
        enterGame();
    }
    std::string clock() { return h.findAs<engine::TextField>("gameAll.games.times")->text(); }
    // h.advance() takes milliseconds.
    void seconds(int n) { h.advance(n * 1000); }
};

TEST(ClockText, CountsMinutesPastAnHour) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are not carried into hours: 6000 seconds are 100 minutes, shown with three digits.
    // 754 is 12 times 60 plus 34.
    for (const Case& c : {Case{0, "00:00"},
                          {59, "00:59"},
                          {60, "01:00"},
                          {600, "10:00"},
                          {6000, "100:00"},
                          {754, "12:34"}}) {
        EXPECT_EQ(scene::GameClock::text(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(ClockAndHelp, TheClockCountsTheSecondsOfPlay) {
    EXPECT_EQ(clock(), "00:00");
    // Stops one second short of the minute, to see both sides of the carry.
    seconds(59);
    EXPECT_EQ(clock(), "00:59");
    seconds(1);
    EXPECT_EQ(clock(), "01:00");
    EXPECT_EQ(state().secondsPlayed, 60);
}

TEST_F(ClockAndHelp, ThePanelsStopTheClockAndClosingResumesFromTheSameValue) {
    seconds(5);
    struct Panel {
        const char* name;
        // Functions, since the panels are opened and closed by different means: taps, a direct
        // call and the Back key.
        std::function<void()> open, close;
    };
    const Panel panels[] = {
        {"help menu", [&] { LR_TAP("gameAll.games.speedControl.helpBut"); },
         [&] { LR_TAP("gameAll.games.HelpMc.clsBtn"); }},
        {"sound panel", [&] { shellClip()->openSoundPanel(); },
         [&] { LR_TAP("gameAll.soundMc.cls"); }},
        {"exit dialog", [&] { h.key(Key::Back); }, [&] { LR_TAP("gameAll.exitBg.conBtn"); }},
        {"walkthrough",
         [&] {
             LR_TAP("gameAll.games.speedControl.helpBut");
             LR_TAP("gameAll.games.HelpMc.wthrwMc");
         },
         [&] { h.key(Key::Back); }},
    };
    for (const Panel& p : panels) {
        // The count runs on from panel to panel: from 5 it reaches 7, 9, 11 and 13, since the
        // three seconds under each panel add nothing.
        int before = state().secondsPlayed;
        p.open();
        seconds(3);
        EXPECT_EQ(state().secondsPlayed, before) << p.name << " stops the clock";
        p.close();
        seconds(2);
        EXPECT_EQ(state().secondsPlayed, before + 2) << p.name << " closed: counting goes on";
    }
}

TEST_F(ClockAndHelp, TheHelpMenuOpensItsPanels) {
    LR_TAP("gameAll.games.speedControl.helpBut");
    EXPECT_TRUE(shown("gameAll.games.HelpMc"));
    EXPECT_TRUE(shellClip()->pause().playPaused());
    EXPECT_TRUE(shellClip()->pause().panelOpen());

    LR_TAP("gameAll.games.HelpMc.instMc");
    // The slide needs time: the panel rests at 0 when in and at -470 when away.
    h.advance(250);
    EXPECT_DOUBLE_EQ(h.find("gameAll.games.instMc")->y(), 0) << "the instructions slid in";
    LR_TAP("gameAll.games.instMc.clsBtn");
    h.advance(250);
    EXPECT_DOUBLE_EQ(h.find("gameAll.games.instMc")->y(), -470);

    LR_TAP("gameAll.games.HelpMc.musicMc");
    EXPECT_TRUE(shown("gameAll.soundMc"));
    LR_TAP("gameAll.soundMc.cls");
    EXPECT_TRUE(shellClip()->pause().playPaused())
        << "the help menu under the sound panel keeps the pause";
    EXPECT_TRUE(shown("gameAll.games.HelpMc"));

    LR_TAP("gameAll.games.HelpMc.mgame");
    h.advance(150);
    EXPECT_DOUBLE_EQ(h.find("gameAll.games.catMc")->y(), 0);
    LR_TAP("gameAll.games.catMc.closeBtn");
    // The test does not wait before this check: unlike the instructions, this panel is away at
    // once.
    EXPECT_DOUBLE_EQ(h.find("gameAll.games.catMc")->y(), 600);
}

// A panel still sliding in when the menu goes, by its close button or by the walkthrough,
// would come to stand over a game that plays on under it.
TEST_F(ClockAndHelp, TheMenuTakesThePanelsItOpenedAwayWithIt) {
    struct Case {
        const char* panel;
        // The name of the button inside HelpMc, which for catMc differs from the panel's.
        const char* button;
        double away;
        bool byWalkthrough;
    };
    for (const Case& c : {Case{"instMc", "instMc", -470, false},
                          {"instMc", "instMc", -470, true},
                          {"catMc", "mgame", 600, false},
                          {"catMc", "mgame", 600, true}}) {
        SCOPED_TRACE(std::string(c.panel) + (c.byWalkthrough ? " by the walkthrough" : ""));
        LR_TAP("gameAll.games.speedControl.helpBut");
        LR_TAP(std::string("gameAll.games.HelpMc.") + c.button);
        // The test does not wait after the tap on the button, so the menu goes while the panel is
        // still sliding in.
        if (c.byWalkthrough) {
            LR_TAP("gameAll.games.HelpMc.wthrwMc");
            h.key(Key::Back);
        } else {
            LR_TAP("gameAll.games.HelpMc.clsBtn");
        }
        // Longer than the slides take, so a slide that went on after the menu had gone would have
        // brought the panel to 0.
        h.advance(500);
        ASSERT_FALSE(shellClip()->pause().playPaused());
        EXPECT_DOUBLE_EQ(h.find(std::string("gameAll.games.") + c.panel)->y(), c.away);
        h.swipe(600, 200, 300, 200);
        EXPECT_EQ(sceneClip()->currentLabel(), "f1") << "the room is the player's again";
        // Back to the wall before, so that the next case's swipe leads to f1 again.
        h.swipe(300, 200, 600, 200);
    }
}

TEST_F(ClockAndHelp, TheWalkthroughStopsTheSoundAndClosesBackToTheGame) {
    LR_TAP("gameAll.games.speedControl.helpBut");
    LR_TAP("gameAll.games.HelpMc.wthrwMc");
    EXPECT_TRUE(shown("gameAll.games.wthrough1"));
    EXPECT_FALSE(shown("gameAll.games.HelpMc"));
    EXPECT_FALSE(shown("gameAll.games.wthrough1.wclsBtn")) << "the player has not reported ready";
    EXPECT_TRUE(shellClip()->pause().holds(shell::PauseReason::Walkthrough));
    EXPECT_TRUE(h.audio().playing("bg").empty());

    // The test speaks for the player here: it reports ready and shows the close button itself
    // before tapping it.
    shellClip()->setWalkthroughReady();
    h.find("gameAll.games.wthrough1.wclsBtn")->setVisible(true);
    LR_TAP("gameAll.games.wthrough1.wclsBtn");
    EXPECT_FALSE(shown("gameAll.games.wthrough1"));
    EXPECT_FALSE(shown("gameAll.games.HelpMc")) << "straight back to the game";
    EXPECT_FALSE(shellClip()->pause().holds(shell::PauseReason::Walkthrough));
    EXPECT_FALSE(shellClip()->pause().playPaused());
    EXPECT_FALSE(shellClip()->pause().panelOpen());
    EXPECT_EQ(h.audio().playing("bg").size(), 1u);
}

TEST_F(ClockAndHelp, TheBackKeyClosesTheWalkthroughInsteadOfAsking) {
    LR_TAP("gameAll.games.speedControl.helpBut");
    LR_TAP("gameAll.games.HelpMc.wthrwMc");
    EXPECT_TRUE(h.key(Key::Back));
    EXPECT_FALSE(shown("gameAll.games.wthrough1"));
    // During play the same key opens the exit dialog.
    EXPECT_FALSE(shown("gameAll.exitBg"));
    EXPECT_FALSE(shellClip()->pause().playPaused());
    EXPECT_FALSE(shellClip()->pause().holds(shell::PauseReason::Walkthrough));
    EXPECT_EQ(h.audio().playing("bg").size(), 1u);
}

TEST_F(ClockAndHelp, CompletionRecordsTheTimeShownAndEndsOnTheEndScreen) {
    struct Case {
        int seconds;
        const char* minutes;
        const char* secs;
        double ms;
    };
    for (const Case& c : {Case{754, "12", "34", 754000}, {5, "00", "05", 5000}}) {
        // Set one second short, so that the running clock counts the last one: 753 becomes 754,
        // which is recorded as "12", "34" and 754000 milliseconds.
        state().secondsPlayed = c.seconds - 1;
        seconds(1);
        sceneClip()->endGame();
        EXPECT_EQ(screen(), "cong");
        EXPECT_TRUE(state().gameCompleted);
        EXPECT_EQ(state().finishMinutes, c.minutes);
        EXPECT_EQ(state().finishSeconds, c.secs);
        EXPECT_DOUBLE_EQ(state().finishMilliseconds, c.ms);
        LR_TAP("gameAll.plyAgain");
        enterGame();
        EXPECT_EQ(clock(), "00:00") << "play again starts the clock afresh";
        EXPECT_EQ(state().secondsPlayed, 0);
    }
}

TEST_F(ClockAndHelp, CompletionClosesWhateverPanelIsOpen) {
    LR_TAP("gameAll.games.speedControl.helpBut");
    LR_TAP("gameAll.games.HelpMc.wthrwMc");
    // The game ends with the walkthrough still open, so ending it has to release the pause and
    // bring the music back.
    sceneClip()->endGame();
    EXPECT_FALSE(shellClip()->pause().playPaused());
    EXPECT_FALSE(shellClip()->pause().panelOpen());
    EXPECT_FALSE(shellClip()->pause().holds(shell::PauseReason::Walkthrough));
    EXPECT_EQ(h.audio().playing("bg").size(), 1u) << "the walkthrough had stopped the music";
    LR_TAP("gameAll.plyAgain");
    enterGame();
    seconds(2);
    // A pause left over from the last game would keep this at 0.
    EXPECT_EQ(state().secondsPlayed, 2) << "the next game's clock counts";
    h.swipe(600, 200, 300, 200);
    EXPECT_EQ(sceneClip()->currentLabel(), "f1") << "and its swipes work";
}

} // namespace
