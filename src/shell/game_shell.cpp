/*
 * Runs the app's screens as labelled frames and decides what sound and the Back key do around
 * them. The constructor ties a script to each frame; play() leaves the start-up frame, and each
 * screen's script stops there and, where it has buttons, wires their taps to the next label or
 * action. Dialogs, panels and focus changes all go through the one pause_, where each holds its
 * own reason. The exit dialog and the Back key also share exitDialogFromBack_, which tells whether
 * the next Back belongs to the game or to the platform.
 */
#include "game_shell.h"

#include "app_root.h"
#include "rating_prompt.h"
#include "scene_hooks.h"
#include "settings.h"

#include "platform/leaves.h"
#include "platform/stage.h"
#include "state/game_state.h"

namespace shell {

using engine::Event;
using engine::EventType;
using N = GameShell::Names;

GameShell::GameShell() {
    addFrameScript(Frames::kStartUp, [this] { startUp(); });
    addFrameScript(Frames::kTitle, [this] { showTitle(); });
    addFrameScript(Frames::kInstructions, [this] { showInstructions(); });
    addFrameScript(Frames::kBeforePlay, [this] { showBeforePlay(); });
    addFrameScript(Frames::kGame, [this] { showGame(); });
    addFrameScript(Frames::kEnd, [this] { showEnd(); });
}

AppRoot* GameShell::root() const {
    return dynamic_cast<AppRoot*>(parent());
}

engine::AudioPort* GameShell::audio() const {
    engine::Stage* s = stage();
    return s ? s->ports().audio : nullptr;
}

// A null scene drops the hooks as well, so they are not kept once the scene has signed off.
void GameShell::attachScene(engine::DisplayObject* scene, SceneHooks* hooks) {
    scene_.reset(scene);
    sceneHooks_ = scene ? hooks : nullptr;
}

void GameShell::startUp() {
    // Touch-point input is the only kind the stage delivers.
    if (DisplayObject* dialog = child(N::kExitDialog)) {
        dialog->setVisible(false);
    }
    startMusic();
    // A fresh Pause has no reasons and no callback, so the callback has to be set after it.
    pause_ = Pause{};
    pause_.onPlayPausedChange([this](bool paused) { keepFocusWhilePaused(paused); });
    exitDialogFromBack_ = false;
    if (DisplayObject* panel = child(N::kSoundPanel)) {
        panel->setVisible(false);
        onTapBelow(std::string(N::kSoundPanel) + "." + N::kSoundPanelClose, "closeSoundPanel",
                   [this] { closeSoundPanel(); });
    }
    engine::Stage* s = stage();
    s->addListener(
        EventType::Deactivate, "onFocusLost", [this](Event&) { onFocusLost(); }, this);
    s->addListener(
        EventType::Activate, "onFocusRegained", [this](Event&) { onFocusRegained(); }, this);
    if (auto* app = s->ports().app) {
        app->keepAwake(true);
    }
    s->addListener(
        EventType::KeyDown, "onKey", [this](Event& e) { onKey(e); }, this);
    play();
}

// Typing must not reach a field behind a panel or a dialog, and a phone's keyboard must not
// stay up over one: the field gives up its focus while play is paused and takes it back after.
void GameShell::keepFocusWhilePaused(bool paused) {
    engine::Stage* s = stage();
    if (!s) {
        return;
    }
    if (paused) {
        pausedFocus_.reset(s->focus());
        s->setFocus(nullptr);
    } else if (engine::TextField* f = pausedFocus_.get(); f && !s->focus()) {
        // Reached only when nothing else took the focus meanwhile, so a field chosen since then
        // keeps it.
        s->setFocus(f);
        pausedFocus_.reset(nullptr);
    }
}

void GameShell::showScreen(const char* label) {
    gotoAndStop(label);
}

void GameShell::showTitle() {
    stop();
    // Cleared on each visit to the title, so readiness from the last game does not carry over.
    walkthroughReady_ = false;
    onTapBelow(N::kPlay, "play", [this] { showScreen(Frames::kBeforePlay); });
    onTapBelow(N::kRate, "openRatingsPage", [this] { openRatingsPage(); });
    onTapBelow(N::kShowInstructions, "showInstructions",
               [this] { showScreen(Frames::kInstructions); });
}

void GameShell::showInstructions() {
    stop();
    onTapBelow(N::kBack, "back", [this] { showScreen(Frames::kTitle); });
}

void GameShell::showBeforePlay() {
    stop();
    onTapBelow(N::kSkip, "skip", [this] { showScreen(Frames::kGame); });
}

void GameShell::showGame() {
    stop();
}

void GameShell::showEnd() {
    stop();
    if (AppRoot* r = root()) {
        if (auto* result = dynamic_cast<engine::TextField*>(child(N::kResult))) {
            result->setText(resultText(r->gameState()));
        }
    }
    onTapBelow(N::kQuit, "quit", [this] { openExitDialog(); });
    onTapBelow(N::kRate, "openRatingsPage", [this] { openRatingsPage(); });
    onTapBelow(N::kStoreLink, "openStorePage", [this] { openStorePage(); });
    // The store is a page on the web: a game built without the network has no browser to
    // open it in.
    if (DisplayObject* store = child(N::kStoreLink)) {
        store->setVisible(stage()->ports().browser != nullptr);
    }
    onTapBelow(N::kPlayAgain, "playAgain", [this] { playAgain(); });
}

// Empty times read as 00: no minutes, seconds "07" and one hint give "Out in 00:07, with 1 hint.
// Well played."
std::string GameShell::resultText(const state::GameState& st) {
    std::string time = (st.finishMinutes.empty() ? "00" : st.finishMinutes) + ":" +
                       (st.finishSeconds.empty() ? "00" : st.finishSeconds);
    std::string hints = st.hintsUsed == 0   ? "without a hint"
                        : st.hintsUsed == 1 ? "with 1 hint"
                                            : "with " + std::to_string(st.hintsUsed) + " hints";
    return "Out in " + time + ", " + hints + ". Well played.";
}

// A tap does nothing while the probe is pending or after it failed.
void GameShell::openRatingsPage() {
    if (AppRoot* r = root(); r && r->probeStatus() == AppRoot::Probe::Reached) {
        r->showRatingsPageNow();
    }
}

void GameShell::openStorePage() {
    AppRoot* r = root();
    if (auto* browser = stage()->ports().browser; browser && r) {
        browser->open(r->settings().get(Settings::kStorePage), "_blank");
    }
}

void GameShell::playAgain() {
    // The state outlives the screens, so the next game would start with the last one's if it were
    // not cleared here.
    if (AppRoot* r = root()) {
        r->gameState().resetForNewGame();
    }
    showScreen(Frames::kTitle);
}

void GameShell::openExitDialog() {
    DisplayObject* dialog = child(N::kExitDialog);
    // Over an open panel the dialog comes up too, and over the rating prompt.
    if (pause_.holds(PauseReason::ExitDialog) && !pause_.panelOpen()) {
        return;
    }
    pause_.hold(PauseReason::ExitDialog);
    if (dialog) {
        dialog->setVisible(true);
    }
    stopAllSound();
    std::string at = std::string(N::kExitDialog) + ".";
    onTapBelow(at + N::kContinue, "continue", [this] { continueFromExitDialog(); });
    onTapBelow(at + N::kExit, "endApp", [this] { endApp(); });
}

void GameShell::continueFromExitDialog() {
    pause_.release(PauseReason::ExitDialog);
    // The music stays off while the walkthrough is still open under the dialog.
    if (!pause_.holds(PauseReason::Walkthrough)) {
        restartMusic();
    }
    exitDialogFromBack_ = false;
    if (DisplayObject* dialog = child(N::kExitDialog)) {
        dialog->setVisible(false);
        if (DisplayObject* b = dialog->child(N::kContinue)) {
            b->removeListener(EventType::Tap, "continue");
        }
        if (DisplayObject* b = dialog->child(N::kExit)) {
            b->removeListener(EventType::Tap, "endApp");
        }
    }
}

void GameShell::endApp() {
    if (auto* app = stage()->ports().app) {
        app->end(0);
    }
}

// The order of the tests decides who gets Back: a showing rating prompt, then an exit dialog that
// Back opened, then a new exit dialog, and last the walkthrough. A first Back in play opens the
// dialog and is consumed; a second returns unconsumed, which leaves it to the platform.
void GameShell::onKey(Event& e) {
    if (e.key != engine::Key::Back) {
        return; // Menu and Search are received and do nothing; other keys are ignored.
    }
    AppRoot* r = root();
    // The prompt is modal over everything, the exit dialog included: Back answers it alone.
    if (RatingPrompt* prompt = r ? r->ratingPrompt() : nullptr; prompt && prompt->showing()) {
        e.consume();
        prompt->askLater();
        return;
    }
    // This counts as a launch for the rating, so the prompt may come up here, just before the exit
    // dialog; each then holds the pause under its own reason.
    if (r && r->probeStatus() == AppRoot::Probe::Reached && !exitDialogFromBack_) {
        r->signalLaunchToRating();
    }
    if (exitDialogFromBack_) {
        return; // the platform's own Back applies
    }
    if (!pause_.holds(PauseReason::Walkthrough)) {
        exitDialogFromBack_ = true;
        e.consume();
        openExitDialog();
        return;
    }
    // With the walkthrough held, Back is consumed only if the scene closes it; on another screen
    // or without a scene it passes on.
    if (currentLabel() == Frames::kGame && scene_.get() && sceneHooks_ &&
        sceneHooks_->closeWalkthroughByBack()) {
        e.consume();
    }
}

void GameShell::onFocusLost() {
    // FocusLost is not among the reasons that pause play, so only sound stops here; the test keeps
    // a repeated event from stopping it twice.
    if (!pause_.holds(PauseReason::FocusLost)) {
        pause_.hold(PauseReason::FocusLost);
        stopAllSound();
    }
}

void GameShell::onFocusRegained() {
    // Coming back from the background gives the next Back to the game again, even if the dialog is
    // still up.
    exitDialogFromBack_ = false;
    if (pause_.holds(PauseReason::FocusLost)) {
        pause_.release(PauseReason::FocusLost);
        restartMusic();
    }
}

void GameShell::openSoundPanel() {
    pause_.hold(PauseReason::SoundPanel);
    if (DisplayObject* panel = child(N::kSoundPanel)) {
        panel->setVisible(true);
    }
}

void GameShell::closeSoundPanel() {
    pause_.release(PauseReason::SoundPanel);
    if (DisplayObject* panel = child(N::kSoundPanel)) {
        panel->setVisible(false);
    }
}

} // namespace shell
