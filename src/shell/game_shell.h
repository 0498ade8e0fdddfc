#pragma once

#include "platform/clip.h"
#include "platform/ports.h"

#include <memory>
#include <string>

namespace shell {

class AppRoot;
class WalkthroughControl;

// The shell `Symbol30_3` (instance `gameAll`): the app's screens as frames, the pause
// flags, the exit dialog, the Back key, focus changes, the music and the sound panel.
class GameShell : public engine::Clip {
public:
    static constexpr const char* kClassName = "Symbol30_3";
    struct Frames {
        static constexpr int kStartUp = 1;
        static constexpr const char* kStart = "start";
        static constexpr const char* kIns = "ins";
        static constexpr const char* kHow = "how";
        static constexpr const char* kGame = "game";
        static constexpr const char* kCong = "cong";
    };
    // Loops given to the music so that it never ends.
    static constexpr int kMusicLoops = 2147483647;

    GameShell();

    // State of the whole run.
    bool Pause = false;
    bool gameDisable = false;
    int backButOpt = 0;
    bool walkLoaded = false;
    // Sound.
    double soundVolume = 0.5;
    double svol = 0.5;
    std::shared_ptr<engine::SoundChannel> sc;
    std::shared_ptr<engine::SoundChannel> scm;

    // Operations used by the scene and the panels.
    void reset();
    void gamepfun();
    void cfun();
    void muteFun();
    void soundClsFun();
    void playSound(const std::string& id);
    void pauseSoundStop();
    void pauseSoundPlay();
    void startMusic();
    void restartMusic();
    void stopAllSound();
    // The music channel's volume follows soundVolume.
    void applyMusicVolume();
    void applyEffectsVolume();

    AppRoot* root() const;
    // The walkthrough panel of the scene, while "game" is shown and the panel is visible.
    WalkthroughControl* visibleWalkthrough() const;

private:
    void startUp();
    void showStart();
    void showIns();
    void showHow();
    void showGame();
    void showCong();

    void wmcfun();
    void logoFunc();
    void againFunc();
    void exitApp();
    void RateQuitFun();
    void CheckKeypress(engine::Event& e);
    void sndOff();
    void sndOn();
    void showScreen(const char* label);
    engine::AudioPort* audio() const;
};

} // namespace shell
