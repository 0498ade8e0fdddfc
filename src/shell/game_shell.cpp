#include "game_shell.h"

#include "app_root.h"
#include "rating_prompt.h"
#include "settings.h"
#include "walkthrough_control.h"

#include "platform/stage.h"
#include "state/my_var.h"

namespace shell {

using engine::Event;
using engine::EventType;
using state::MyVar;

GameShell::GameShell() {
    addFrameScript(Frames::kStartUp, [this] { startUp(); });
    addFrameScript(Frames::kStart, [this] { showStart(); });
    addFrameScript(Frames::kIns, [this] { showIns(); });
    addFrameScript(Frames::kHow, [this] { showHow(); });
    addFrameScript(Frames::kGame, [this] { showGame(); });
    addFrameScript(Frames::kCong, [this] { showCong(); });
}

AppRoot* GameShell::root() const {
    return dynamic_cast<AppRoot*>(parent());
}

engine::AudioPort* GameShell::audio() const {
    engine::Stage* s = stage();
    return s ? s->ports().audio : nullptr;
}

void GameShell::startUp() {
    // Touch-point input is the only kind the stage delivers.
    if (DisplayObject* exitBg = child("exitBg")) {
        exitBg->setVisible(false);
    }
    startMusic();
    Pause = false;
    backButOpt = 0;
    gameDisable = false;
    if (DisplayObject* soundMc = child("soundMc")) {
        soundMc->setVisible(false);
        onTapBelow("soundMc.cls", "soundClsFun", [this] { soundClsFun(); });
    }
    engine::Stage* s = stage();
    s->addListener(
        EventType::Deactivate, "sndOff", [this](Event&) { sndOff(); }, this);
    s->addListener(
        EventType::Activate, "sndOn", [this](Event&) { sndOn(); }, this);
    if (auto* app = s->ports().app) {
        app->keepAwake(true);
    }
    s->addListener(
        EventType::KeyDown, "CheckKeypress", [this](Event& e) { CheckKeypress(e); }, this);
    play();
}

void GameShell::showScreen(const char* label) {
    gotoAndStop(label);
}

void GameShell::showStart() {
    stop();
    walkLoaded = false;
    onTapBelow("playbtn", "playbtnfn", [this] { showScreen(Frames::kHow); });
    onTapBelow("wmc", "wmcfun", [this] { wmcfun(); });
    onTapBelow("insbtn", "insbtnfn", [this] { showScreen(Frames::kIns); });
}

void GameShell::showIns() {
    stop();
    onTapBelow("backBut", "backFun", [this] { showScreen(Frames::kStart); });
}

void GameShell::showHow() {
    stop();
    onTapBelow("skipbtn", "skipFunc", [this] { showScreen(Frames::kGame); });
}

void GameShell::showGame() {
    stop();
}

void GameShell::showCong() {
    stop();
    onTapBelow("QuitBtn", "QuitFunc", [this] { gamepfun(); });
    onTapBelow("wmc", "wmcfun", [this] { wmcfun(); });
    onTapBelow("logoMc", "logoFunc", [this] { logoFunc(); });
    onTapBelow("plyAgain", "againFunc", [this] { againFunc(); });
}

void GameShell::wmcfun() {
    if (AppRoot* r = root(); r && r->netStatus == AppRoot::kReached) {
        r->showRatingsPageNow();
    }
}

void GameShell::logoFunc() {
    if (auto* browser = stage()->ports().browser) {
        browser->open(Settings::current().get(Settings::kStorePage), "_blank");
    }
}

void GameShell::reset() {
    MyVar::gcount = 0;
    MyVar::FinalGameScore = false;
    MyVar::Minutes.clear();
    MyVar::Seconds.clear();
    MyVar::MilliSeconds = 0;
    MyVar::IsClick = false;
    MyVar::resetch();
}

void GameShell::againFunc() {
    reset();
    showScreen(Frames::kStart);
}

void GameShell::gamepfun() {
    DisplayObject* exitBg = child("exitBg");
    auto subscribe = [this] {
        onTapBelow("exitBg.conBtn", "conFunc", [this] { cfun(); });
        onTapBelow("exitBg.exitBtn", "exitApp", [this] { exitApp(); });
    };
    if (!Pause) {
        Pause = true;
        if (exitBg) {
            exitBg->setVisible(true);
        }
        stopAllSound();
        subscribe();
    } else if (gameDisable) {
        if (exitBg) {
            exitBg->setVisible(true);
        }
        subscribe();
        stopAllSound();
    }
}

void GameShell::cfun() {
    if (!gameDisable) {
        Pause = false;
    }
    AppRoot* r = root();
    if (!r || !r->wthrw) {
        restartMusic();
    }
    backButOpt = 0;
    if (DisplayObject* exitBg = child("exitBg")) {
        exitBg->setVisible(false);
        if (DisplayObject* b = exitBg->child("conBtn")) {
            b->removeListener(EventType::Tap, "conFunc");
        }
        if (DisplayObject* b = exitBg->child("exitBtn")) {
            b->removeListener(EventType::Tap, "exitApp");
        }
    }
}

void GameShell::exitApp() {
    RateQuitFun();
}

void GameShell::RateQuitFun() {
    if (auto* app = stage()->ports().app) {
        app->end(0);
    }
}

WalkthroughControl* GameShell::visibleWalkthrough() const {
    if (currentLabel() != Frames::kGame) {
        return nullptr;
    }
    DisplayObject* panel = path("games.wthrough1");
    if (!panel || !panel->visible()) {
        return nullptr;
    }
    return dynamic_cast<WalkthroughControl*>(panel);
}

void GameShell::CheckKeypress(Event& e) {
    if (e.key != engine::Key::Back) {
        return; // Menu and Search are received and do nothing; other keys are ignored.
    }
    // The prompt is modal over everything, the exit dialog included: Back answers it alone.
    if (auto* prompt = dynamic_cast<RatingPrompt*>(stage()->ports().rating);
        prompt && prompt->showing()) {
        e.consume();
        prompt->askLater();
        return;
    }
    AppRoot* r = root();
    bool walkthroughOpen = r && r->wthrw;
    if (r && r->netStatus == AppRoot::kReached && backButOpt == 0) {
        r->RatingPopup();
    }
    if (backButOpt == 0 && !walkthroughOpen) {
        backButOpt = 1;
        e.consume();
        gamepfun();
        return;
    }
    if (backButOpt == 0 && walkthroughOpen) {
        WalkthroughControl* panel = visibleWalkthrough();
        if (!panel) {
            return;
        }
        r->wthrw = false;
        panel->delVideoFun();
        if (auto* obj = dynamic_cast<DisplayObject*>(panel)) {
            obj->setVisible(false);
        }
        e.consume();
        Pause = false;
        gameDisable = false;
        restartMusic();
    }
}

void GameShell::sndOff() {
    AppRoot* r = root();
    if (r && !r->sndVar) {
        r->sndVar = true;
        pauseSoundStop();
    }
}

void GameShell::sndOn() {
    backButOpt = 0;
    AppRoot* r = root();
    if (r && r->sndVar) {
        r->sndVar = false;
        pauseSoundPlay();
    }
}

void GameShell::muteFun() {
    gameDisable = true;
    Pause = true;
    if (DisplayObject* soundMc = child("soundMc")) {
        soundMc->setVisible(true);
    }
}

void GameShell::soundClsFun() {
    // Opened from the help menu, the panel closes back onto that menu, which still holds
    // the game paused.
    DisplayObject* helpMenu = path("games.HelpMc");
    if (!helpMenu || !helpMenu->visible()) {
        gameDisable = false;
        Pause = false;
    }
    if (DisplayObject* soundMc = child("soundMc")) {
        soundMc->setVisible(false);
    }
}

} // namespace shell
