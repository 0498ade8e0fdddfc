/*
 * Drags the sliders of the sound panel and checks the percent text, the shell's volumes and the
 * channels they act on. The music slider changes the playing channel, while the effects slider
 * sets the volume at which playEffect() starts a sound. Opening the panel pauses the game and
 * closing it lifts that pause, unless the help menu beneath still holds one. The panel fixture
 * starts each test in the game with the panel open and both sliders at 50.
 */
#include "support/game_fixture.h"

#include "shell/sound_panel.h"

using lockroom_test::GameTest;

namespace {

class SoundPanelTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
        shellClip()->openSoundPanel();
    }
    // Gives "?" when the text field is not found, so a wrong path fails the comparison instead of
    // crashing the test.
    std::string percent(const std::string& track) {
        auto* t = h.findAs<engine::TextField>("gameAll.soundMc." + track + ".slider_mc.txt");
        return t ? t->text() : "?";
    }
    // Drags a handle by dx stage pixels and lets go somewhere else on the stage.
    void dragHandle(const std::string& track, double dx, engine::Point releaseAt) {
        engine::Point c;
        // Asked anew for each drag, because the handle stays where the last one left it.
        ASSERT_TRUE(h.centerOf("gameAll.soundMc." + track + ".slider_mc", c));
        ASSERT_TRUE(h.press("gameAll.soundMc." + track + ".slider_mc"));
        h.advance(40);
        // The 37 pixels downwards are there to show that vertical movement has no effect.
        h.moveTo({c.x + dx, c.y + 37});
        h.advance(40);
        // The volume comes from the move and not from the point of release: a drag of 60 let go at
        // x 10 still reads 25.
        h.releaseAt(releaseAt);
        h.advance(40);
    }
};

TEST(SoundPanelPercent, HalvesRoundUp) {
    struct Case {
        double volume;
        const char* text;
    };
    // 0.005 gives 0.5 and shows 1, and 0.125 gives 12.5 and shows 13, where rounding halves to
    // even would show 0 and 12; 0.994 gives 99.4 and stays at 99.
    for (const Case& c :
         {Case{0, "0"}, {0.5, "50"}, {1, "100"}, {0.005, "1"}, {0.994, "99"}, {0.125, "13"}}) {
        EXPECT_EQ(shell::SoundPanel::percentText(c.volume), c.text) << c.volume;
    }
}

TEST_F(SoundPanelTest, OpensPausedAndStartsAtHalfVolume) {
    EXPECT_TRUE(shown("gameAll.soundMc"));
    EXPECT_TRUE(shellClip()->pause().playPaused());
    EXPECT_TRUE(shellClip()->pause().panelOpen());
    EXPECT_EQ(percent("track_mc"), "50");
    EXPECT_EQ(percent("sound_mc"), "50");
    EXPECT_DOUBLE_EQ(shellClip()->musicVolume(), 0.5);
    EXPECT_DOUBLE_EQ(shellClip()->effectsVolume(), 0.5);
}

TEST_F(SoundPanelTest, TheMusicSliderGoesFromSilenceToFullWithinItsTrack) {
    // A thousand pixels are more than the stage is wide, so the handle must stop at the end of its
    // track.
    dragHandle("track_mc", -1000, {10, 10});
    EXPECT_EQ(percent("track_mc"), "0");
    EXPECT_DOUBLE_EQ(shellClip()->musicVolume(), 0);
    EXPECT_DOUBLE_EQ(shellClip()->musicChannel()->volume(), 0) << "applied to the music at once";
    auto* knob = h.find("gameAll.soundMc.track_mc.slider_mc");
    double restY = knob->y();

    dragHandle("track_mc", 1000, {790, 470});
    EXPECT_EQ(percent("track_mc"), "100");
    EXPECT_DOUBLE_EQ(shellClip()->musicChannel()->volume(), 1);
    EXPECT_DOUBLE_EQ(knob->y(), restY) << "the handle has no vertical freedom";

    // With the drag over, moving the pointer must not pull the handle along.
    h.moveTo({100, 100});
    h.advance(100);
    EXPECT_EQ(percent("track_mc"), "100") << "releasing off the panel ended the drag";
    EXPECT_EQ(percent("sound_mc"), "50") << "the other slider is untouched";
}

TEST_F(SoundPanelTest, EffectsThroughTheShellFollowTheEffectsSlider) {
    dragHandle("sound_mc", -1000, {10, 470});
    shellClip()->playEffect("change");
    ASSERT_FALSE(h.audio().played("change").empty());
    EXPECT_DOUBLE_EQ(h.audio().played("change").back()->volume(), 0);
    // The handle starts from the left end here, so 60 pixels for 25 percent means a travel of 240
    // stage pixels.
    dragHandle("sound_mc", 60, {10, 470});
    EXPECT_EQ(percent("sound_mc"), "25") << "a quarter of the travel";
    EXPECT_DOUBLE_EQ(shellClip()->effectsChannel()->volume(), 0.25);
}

TEST_F(SoundPanelTest, TheMusicRestartsAtTheChosenVolume) {
    dragHandle("track_mc", -60, {10, 470});
    EXPECT_EQ(percent("track_mc"), "25");
    // Losing and regaining focus plays a new copy of the music, which has to take its volume from
    // the shell and not from the channel that was dragged.
    h.focusLost();
    h.focusGained();
    auto music = h.audio().playing("bg");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_DOUBLE_EQ(music[0]->volume(), 0.25);
}

TEST_F(SoundPanelTest, ClosingItUnpauses) {
    LR_TAP("gameAll.soundMc.cls");
    EXPECT_FALSE(shown("gameAll.soundMc"));
    EXPECT_FALSE(shellClip()->pause().playPaused());
    EXPECT_FALSE(shellClip()->pause().panelOpen());
}

// Has no SetUp of its own, since here the panel must be opened from the help menu.
class SoundPanelOverTheHelpMenu : public GameTest {};

TEST_F(SoundPanelOverTheHelpMenu, ClosingItLeavesTheGamePausedUntilTheMenuCloses) {
    enterGame();
    LR_TAP("gameAll.games.speedControl.helpBut");
    LR_TAP("gameAll.games.HelpMc.musicMc");
    LR_TAP("gameAll.soundMc.cls");
    EXPECT_FALSE(shown("gameAll.soundMc"));
    ASSERT_TRUE(shown("gameAll.games.HelpMc"));
    EXPECT_TRUE(shellClip()->pause().playPaused());
    EXPECT_TRUE(shellClip()->pause().panelOpen());

    int clock = state().secondsPlayed;
    // A running clock would gain 3 seconds here.
    h.advance(3000);
    EXPECT_EQ(state().secondsPlayed, clock) << "the clock stays stopped behind the menu";
    h.swipe(600, 200, 300, 200);
    EXPECT_EQ(sceneClip()->currentLabel(), "main") << "no swipe behind the menu";

    LR_TAP("gameAll.games.HelpMc.clsBtn");
    EXPECT_FALSE(shellClip()->pause().playPaused());
    EXPECT_FALSE(shellClip()->pause().panelOpen());
    h.advance(2000);
    // Exactly two seconds for 2000 ms: the time spent paused is not made up afterwards.
    EXPECT_EQ(state().secondsPlayed, clock + 2);
}

} // namespace
