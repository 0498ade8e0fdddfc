// The help menu of the bar and the panels it opens: instructions, sound, walkthrough,
// more games.
#include "scene_clip.h"

#include "extras/catalogue_panel.h"
#include "platform/stage.h"
#include "shell/app_root.h"
#include "shell/game_shell.h"
#include "shell/walkthrough_control.h"

namespace scene {

using engine::DisplayObject;
using engine::Event;
using engine::EventType;

namespace {
constexpr int kInstructionsSlideMs = 200;
constexpr double kInstructionsShownY = 0;
constexpr double kInstructionsAwayY = -470;
constexpr int kChooserSlideMs = 100;
constexpr double kChooserShownY = 0;
constexpr double kChooserAwayY = 600;
constexpr double kCatalogueShownY = 0;
constexpr double kCatalogueAwayY = -600;

void detach(DisplayObject* o, const char* handler, const DisplayObject* owner) {
    if (o) {
        o->removeListener(EventType::Tap, handler, owner);
    }
}
} // namespace

void SceneClip::hidePanels() {
    for (const char* name : {"HelpMc", "wthrough1", "vidLoader"}) {
        if (DisplayObject* o = child(name)) {
            o->setVisible(false);
        }
    }
}

void SceneClip::attachCatalogueHooks() {
    for (int k = 1; k <= 4; ++k) {
        std::string button = "it" + std::to_string(k);
        onTapBelow("catMc." + button, "clickFunc", [this, button] { clickFunc(button.substr(2)); });
    }
    onTapBelow("moreMc.closeBtn", "closeFunc", [this] { closeFunc(); });
    onTapBelow("catMc.closeBtn", "catcloseFunc", [this] { catcloseFunc(); });
}

void SceneClip::helpFunc() {
    if (shell::GameShell* sh = shell()) {
        sh->Pause = true;
        sh->gameDisable = true;
    }
    if (DisplayObject* menu = child("HelpMc")) {
        menu->setVisible(true);
    }
    helpEnaFun();
}

void SceneClip::helpEnaFun() {
    onTapBelow("HelpMc.clsBtn", "helpClsFunc", [this] { helpClsFunc(); });
    onTapBelow("HelpMc.mgame", "mgamesfun", [this] { mgamesfun(); });
    onTapBelow("HelpMc.wthrwMc", "wthrwfun", [this] { wthrwfun(); });
    onTapBelow("HelpMc.musicMc", "musicFunc", [this] { musicFunc(); });
    onTapBelow("HelpMc.instMc", "instFunc", [this] { instFunc(); });
}

void SceneClip::helpDisFun() {
    detach(path("HelpMc.clsBtn"), "helpClsFunc", this);
    detach(path("HelpMc.mgame"), "mgamesfun", this);
    detach(path("HelpMc.wthrwMc"), "wthrwfun", this);
    if (DisplayObject* menu = child("HelpMc")) {
        menu->setVisible(false);
    }
}

void SceneClip::helpClsFunc() {
    if (shell::GameShell* sh = shell()) {
        sh->Pause = false;
        sh->gameDisable = false;
    }
    helpDisFun();
}

void SceneClip::musicFunc() {
    if (shell::GameShell* sh = shell()) {
        sh->muteFun();
    }
}

void SceneClip::instFunc() {
    DisplayObject* panel = child("instMc");
    if (!panel) {
        return;
    }
    engine::TweenProps in;
    in.y = kInstructionsShownY;
    engine::Handle<DisplayObject> h(panel);
    tween(*panel, in, kInstructionsSlideMs, [this, h] {
        DisplayObject* p = h.get();
        DisplayObject* close = p ? p->child("clsBtn") : nullptr;
        if (!close) {
            return;
        }
        close->setButtonMode(true);
        close->addListener(
            EventType::Tap, "instMcClsFunc",
            [this, h](Event&) {
                if (DisplayObject* p2 = h.get()) {
                    engine::TweenProps out;
                    out.y = kInstructionsAwayY;
                    tween(*p2, out, kInstructionsSlideMs);
                }
            },
            this);
    });
}

void SceneClip::wthrwfun() {
    DisplayObject* panel = child("wthrough1");
    shell::GameShell* sh = shell();
    if (panel) {
        panel->setVisible(true);
        auto* video = dynamic_cast<shell::WalkthroughControl*>(panel);
        if (DisplayObject* close = panel->child("wclsBtn")) {
            close->setVisible((sh && sh->walkLoaded) || (video && video->loadFailed()));
        }
    }
    if (shell::AppRoot* r = root()) {
        r->wthrw = true;
    }
    if (sh) {
        sh->stopAllSound();
    }
    helpDisFun();
    if (DisplayObject* close = panel ? panel->child("wclsBtn") : nullptr) {
        close->onTap(
            "wthrwClsFunc", [this] { wthrwClsFunc(); }, this);
    }
}

void SceneClip::wthrwClsFunc() {
    shell::GameShell* sh = shell();
    if (sh) {
        sh->restartMusic();
    }
    if (shell::AppRoot* r = root()) {
        r->wthrw = false;
    }
    if (sh) {
        sh->Pause = false;
    }
    DisplayObject* panel = child("wthrough1");
    if (auto* video = dynamic_cast<shell::WalkthroughControl*>(panel)) {
        video->delVideoFun();
    }
    if (sh) {
        sh->gameDisable = false;
    }
    if (panel) {
        detach(panel->child("wclsBtn"), "wthrwClsFunc", this);
        panel->setVisible(false);
    }
}

void SceneClip::mgamesfun() {
    if (DisplayObject* chooser = child("catMc")) {
        engine::TweenProps in;
        in.y = kChooserShownY;
        tween(*chooser, in, kChooserSlideMs);
    }
}

void SceneClip::catcloseFunc() {
    if (DisplayObject* chooser = child("catMc")) {
        chooser->setY(kChooserAwayY);
    }
}

void SceneClip::clickFunc(const std::string& category) {
    str = category;
    if (auto* more = dynamic_cast<extras::CataloguePanel*>(child("moreMc"))) {
        more->Main(str);
    }
    if (DisplayObject* chooser = child("catMc")) {
        chooser->setY(kChooserAwayY);
    }
    if (DisplayObject* more = child("moreMc")) {
        more->setY(kCatalogueShownY);
    }
}

void SceneClip::closeFunc() {
    if (auto* more = dynamic_cast<extras::CataloguePanel*>(child("moreMc"))) {
        more->remove();
    }
    if (DisplayObject* chooser = child("catMc")) {
        chooser->setY(kChooserShownY);
    }
    if (DisplayObject* more = child("moreMc")) {
        more->setY(kCatalogueAwayY);
    }
}

void SceneClip::closeOpenPanels() {
    shell::GameShell* sh = shell();
    if (DisplayObject* menu = child("HelpMc"); menu && menu->visible()) {
        helpDisFun();
    }
    if (sh) {
        if (DisplayObject* sound = sh->child("soundMc"); sound && sound->visible()) {
            sound->setVisible(false);
        }
    }
    DisplayObject* panel = child("wthrough1");
    shell::AppRoot* r = root();
    if (panel && panel->visible()) {
        if (auto* video = dynamic_cast<shell::WalkthroughControl*>(panel)) {
            video->delVideoFun();
        }
        detach(panel->child("wclsBtn"), "wthrwClsFunc", this);
        panel->setVisible(false);
        if (r && r->wthrw) {
            r->wthrw = false;
            if (sh) {
                sh->restartMusic();
            }
        }
    }
    if (sh) {
        sh->Pause = false;
        sh->gameDisable = false;
    }
}

} // namespace scene
