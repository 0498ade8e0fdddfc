#pragma once

#include "pause.h"

#include "platform/clip.h"
#include "platform/handle.h"
#include "platform/leaves.h"
#include "platform/ports.h"

#include <memory>
#include <string>
#include <string_view>

namespace state {
struct GameState;
}

namespace shell {

class AppRoot;
class SceneHooks;

// The shell `Symbol30_3` (instance `gameAll`): the app's screens as frames, the pause, the
// exit dialog, the Back key, focus changes, the music and the sound panel.
class GameShell : public engine::Clip {
public:
    static constexpr const char* kClassName = "Symbol30_3";
    struct Frames {
        static constexpr int kStartUp = 1;
        static constexpr const char* kTitle = "start";
        static constexpr const char* kInstructions = "ins";
        static constexpr const char* kBeforePlay = "how";
        static constexpr const char* kGame = "game";
        static constexpr const char* kEnd = "cong";
    };
    struct Names {
        static constexpr const char* kExitDialog = "exitBg";
        static constexpr const char* kContinue = "conBtn";
        static constexpr const char* kExit = "exitBtn";
        static constexpr const char* kSoundPanel = "soundMc";
        static constexpr const char* kSoundPanelClose = "cls";
        static constexpr const char* kPlay = "playbtn";
        static constexpr const char* kRate = "wmc";
        static constexpr const char* kShowInstructions = "insbtn";
        static constexpr const char* kBack = "backBut";
        static constexpr const char* kSkip = "skipbtn";
        static constexpr const char* kScene = "games";
        static constexpr const char* kQuit = "QuitBtn";
        static constexpr const char* kStoreLink = "logoMc";
        static constexpr const char* kPlayAgain = "plyAgain";
        static constexpr const char* kResult = "resultTxt"; // the time and the hints of the game
    };
    // Loops given to the music so that it never ends.
    static constexpr int kMusicLoops = 2147483647;
    static constexpr double kStartVolume = 0.5;

    GameShell();

    Pause& pause() { return pause_; }
    const Pause& pause() const { return pause_; }
    // The exit dialog was opened by Back and waits for an answer: a second Back goes to the
    // platform.
    bool exitDialogFromBack() const { return exitDialogFromBack_; }
    bool walkthroughReady() const { return walkthroughReady_; }
    void setWalkthroughReady() { walkthroughReady_ = true; }

    // The scene of the game being played registers itself; nullptr when it ends.
    void attachScene(engine::DisplayObject* scene, SceneHooks* hooks);

    void openExitDialog();
    void openSoundPanel();
    void closeSoundPanel();

    // Sound.
    void playEffect(std::string_view id);
    void restartMusic();
    void stopAllSound();
    double musicVolume() const { return musicVolume_; }
    double effectsVolume() const { return effectsVolume_; }
    void setMusicVolume(double v);
    void setEffectsVolume(double v);
    const std::shared_ptr<engine::SoundChannel>& musicChannel() const { return musicChannel_; }
    const std::shared_ptr<engine::SoundChannel>& effectsChannel() const { return effectsChannel_; }

    AppRoot* root() const;
    // What the end screen says of the game: its time and its hints.
    static std::string resultText(const state::GameState& st);

private:
    void startUp();
    void showTitle();
    void showInstructions();
    void showBeforePlay();
    void showGame();
    void showEnd();
    void showScreen(const char* label);

    void continueFromExitDialog();
    void openRatingsPage();
    void openStorePage();
    void playAgain();
    void endApp();
    void onKey(engine::Event& e);
    void onFocusLost();
    void onFocusRegained();
    void startMusic();
    void keepFocusWhilePaused(bool paused);
    engine::AudioPort* audio() const;

    Pause pause_;
    bool exitDialogFromBack_ = false;
    bool walkthroughReady_ = false;
    double musicVolume_ = kStartVolume;
    double effectsVolume_ = kStartVolume;
    std::shared_ptr<engine::SoundChannel> musicChannel_;
    std::shared_ptr<engine::SoundChannel> effectsChannel_;
    engine::Handle<engine::DisplayObject> scene_;
    engine::Handle<engine::TextField> pausedFocus_;
    SceneHooks* sceneHooks_ = nullptr;
};

} // namespace shell
