/*
 * Runs a whole game with MixerAudio plugged into the harness, so channels of the mixer answer for
 * playing and volume. Start-up begins the music, Back silences music and effects, and Continue
 * plays the music again.
 */
#include "support/game_fixture.h"

#include "assets/asset_paths.h"
#include "platform/sdl/audio.h"

namespace {

// The shell's music and effects through SDL_mixer, on SDL's dummy audio device.
TEST(MusicOnTheAudioDevice, PlaysTheMusicAndStopsItForTheExitDialog) {
    engine::sdl::MixerAudio audio(assets::assetPaths().sounds);
    for (const char* id : {"bg", "collect", "door", "fix", "change", "puzsound", "tool", "click"}) {
        EXPECT_TRUE(audio.has(id)) << "the sound " << id << " is shipped";
    }
    engine::Ports ports;
    ports.audio = &audio;
    engine::testkit::Harness h(ports, 800, 480);
    {
        // The inner block ends the game before the harness, and the harness goes before the mixer,
        // as locals are destroyed in reverse order; ports holds a plain pointer to audio, which
        // must outlive both.
        shell::Game game(h.stage(), lockroom_test::gameLibrary());
        h.advance(100);
        auto* sh = h.findAs<shell::GameShell>("gameAll");
        ASSERT_NE(sh->musicChannel(), nullptr);
        EXPECT_TRUE(sh->musicChannel()->playing()) << "the music plays from the start";
        EXPECT_DOUBLE_EQ(sh->musicChannel()->volume(), 0.5);
        sh->playEffect("fix");
        ASSERT_NE(sh->effectsChannel(), nullptr);
        EXPECT_DOUBLE_EQ(sh->effectsChannel()->volume(), 0.5)
            << "effects of the shell follow the slider";

        ASSERT_TRUE(h.key(engine::Key::Back));
        EXPECT_FALSE(sh->musicChannel()->playing()) << "the exit dialog silences the music";
        EXPECT_FALSE(sh->effectsChannel()->playing());
        auto r = h.tap("gameAll.exitBg.conBtn");
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(sh->musicChannel()->playing()) << "continue plays it again";
    }
}

} // namespace
