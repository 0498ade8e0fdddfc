/*
 * Walks through the shell's screens by their buttons and checks what each change brings or clears.
 * Labels of the shell clip name the screens; the game screen holds a scene that ends when the
 * screen is left, while state() is read across screens. Several tests jump straight to "cong" with
 * gotoAndStop(), which spares them playing the game to its end.
 */
#include "support/game_fixture.h"

using lockroom_test::GameTest;

namespace {

class Screens : public GameTest {};

TEST_F(Screens, StartUpShowsTheTitleWithTheMusicAndTheScreenKeptAwake) {
    EXPECT_EQ(screen(), "start");
    auto music = h.audio().played("bg");
    ASSERT_EQ(music.size(), 1u) << "the music starts once";
    EXPECT_EQ(music[0]->loops, shell::GameShell::kMusicLoops);
    EXPECT_EQ(music[0]->startMs, 0);
    EXPECT_DOUBLE_EQ(music[0]->volume(), 0.5);
    EXPECT_TRUE(h.app().awake);
    EXPECT_FALSE(shown("gameAll.exitBg"));
    EXPECT_FALSE(shown("gameAll.soundMc"));
    EXPECT_FALSE(shellClip()->pause().playPaused());
    EXPECT_FALSE(shellClip()->pause().panelOpen());
}

TEST_F(Screens, EveryScreenIsReachedByItsButton) {
    struct Step {
        const char* button;
        const char* to;
    };
    const Step walk[] = {{"gameAll.insbtn", "ins"},
                         {"gameAll.backBut", "start"},
                         {"gameAll.playbtn", "how"},
                         {"gameAll.skipbtn", "game"}};
    // The steps form one walk: each button is on the screen the step before led to, so their order
    // matters.
    for (const Step& s : walk) {
        LR_TAP(s.button);
        EXPECT_EQ(screen(), s.to) << "after " << s.button;
    }
    EXPECT_NE(sceneClip(), nullptr) << "the game screen holds the scene";
}

TEST_F(Screens, EachGameScreenHoldsANewScene) {
    enterGame();
    // The handle turns null when its scene ends; a plain pointer would dangle and could not be
    // checked.
    engine::Handle<scene::SceneClip> first(sceneClip());
    shellClip()->gotoAndStop("cong");
    EXPECT_EQ(first.get(), nullptr) << "leaving the game screen ends its scene";
    // Play again leads to the title and not into the game, so the game has to be entered once
    // more.
    LR_TAP("gameAll.plyAgain");
    EXPECT_EQ(screen(), "start");
    enterGame();
    ASSERT_NE(sceneClip(), nullptr);
    EXPECT_EQ(sceneClip()->currentLabel(), "main");
}

TEST_F(Screens, PlayAgainResetsTheGameButNotTheRun) {
    // Values are moved away from their defaults first, so that the reset shows; 754 seconds are 12
    // minutes 34, in keeping with the "12" below.
    state().secondsPlayed = 754;
    state().bowlTaken = true;
    state().redBoxSwapDone = true;
    state().finishMinutes = "12";
    state().gameCompleted = true;
    state().draggingItem = true;
    shellClip()->gotoAndStop("cong");
    LR_TAP("gameAll.plyAgain");
    EXPECT_EQ(state().secondsPlayed, 0);
    EXPECT_FALSE(state().bowlTaken);
    EXPECT_FALSE(state().redBoxSwapDone);
    EXPECT_EQ(state().finishMinutes, "");
    EXPECT_FALSE(state().gameCompleted);
    EXPECT_FALSE(state().draggingItem);
    EXPECT_EQ(screen(), "start");
}

TEST_F(Screens, TheEndScreenLinksToAnotherGameAndQuits) {
    shellClip()->gotoAndStop("cong");
    LR_TAP("gameAll.logoMc");
    ASSERT_EQ(h.browser().opened.size(), 1u);
    EXPECT_EQ(h.browser().opened[0], game->settings().get(shell::Settings::kStorePage));
    EXPECT_EQ(screen(), "cong") << "the screen stays";
    LR_TAP("gameAll.QuitBtn");
    EXPECT_TRUE(shown("gameAll.exitBg"));
    // QuitBtn merely raises the exit dialog; the app ends, with code 0, when exitBtn is tapped
    // there.
    LR_TAP("gameAll.exitBg.exitBtn");
    EXPECT_TRUE(h.app().ended);
    EXPECT_EQ(h.app().code, 0);
}

TEST_F(Screens, TheTitleScreenClearsWalkLoaded) {
    shellClip()->setWalkthroughReady();
    shellClip()->gotoAndStop("cong");
    LR_TAP("gameAll.plyAgain");
    EXPECT_FALSE(shellClip()->walkthroughReady());
}

TEST_F(Screens, AResizeStretchesTheShellOverTheWholeStage) {
    h.stage().resize(1600, 720);
    // Width and height scale apart, without keeping the proportions: 1600 / 800 is 2 and 720 / 480
    // is 1.5.
    EXPECT_DOUBLE_EQ(shellClip()->scaleX(), 2.0);
    EXPECT_DOUBLE_EQ(shellClip()->scaleY(), 1.5);
    EXPECT_DOUBLE_EQ(shellClip()->y(), 0);
    h.stage().resize(400, 480);
    // The scale is worked out from the 800 x 480 start size and not from the last resize: 400 /
    // 800 is 0.5, where 400 / 1600 would give 0.25.
    EXPECT_DOUBLE_EQ(shellClip()->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(shellClip()->scaleY(), 1.0);
}

} // namespace
