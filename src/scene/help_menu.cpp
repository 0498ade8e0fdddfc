/*
 * Opens and closes the scene's help menu and the panels reached from it, and hands out hints.
 * setUp arms the buttons of the chooser and the catalogue; open pauses the game and arms the
 * menu's own buttons, whose taps lead to the other methods. Leaving the menu goes through
 * detachMenu, which puts the panels away and then gives up the menu's pause. The walkthrough takes
 * the menu's place, so it holds a pause reason of its own. How far the hints have gone is kept in
 * the game state, not here.
 */
#include "help_menu.h"

#include "scene_clip.h"
#include "scene_layout.h"

#include "platform/leaves.h"
#include "platform/stage.h"
#include "rows/steps.h"
#include "services/panels.h"
#include "shell/game_shell.h"
#include "state/game_state.h"

namespace scene {

using engine::DisplayObject;
using engine::Event;
using engine::EventType;
using shell::PauseReason;

namespace {
// The handler name and the owner must be the same as when the listener was added, since the
// removal goes by them.
void detach(DisplayObject* o, const char* handler, const DisplayObject* owner) {
    if (o) {
        o->removeListener(EventType::Tap, handler, owner);
    }
}

std::string in(const char* parent, const char* child) {
    return std::string(parent) + "." + child;
}
} // namespace

// Null both when the scene has no such child and when the child is of another type, so callers
// test the result before use.
services::WalkthroughControl* HelpMenu::walkthrough() const {
    return dynamic_cast<services::WalkthroughControl*>(scene_.child(kWalkthroughPanel));
}

services::CatalogueControl* HelpMenu::catalogue() const {
    return dynamic_cast<services::CatalogueControl*>(scene_.child(kCatalogue));
}

void HelpMenu::setUp() {
    for (const char* name : {kMenu, kWalkthroughPanel, kVideoLoader}) {
        if (DisplayObject* o = scene_.child(name)) {
            o->setVisible(false);
        }
    }
    for (int k = 1; k <= kCategories; ++k) {
        std::string category = std::to_string(k);
        // For k = 2 the path is "catMc.it2" and the handler passes on the category "2". The string
        // is captured by value because the tap comes long after this loop has ended.
        scene_.onTapBelow(in(kChooser, (kCategory + category).c_str()), "chooseCategory",
                          [this, category] { chooseCategory(category); });
    }
    scene_.onTapBelow(in(kCatalogue, kChooserClose), "closeCatalogue",
                      [this] { closeCatalogue(); });
    scene_.onTapBelow(in(kChooser, kChooserClose), "closeChooser", [this] { closeChooser(); });
}

void HelpMenu::open() {
    if (shell::GameShell* sh = scene_.shell()) {
        sh->pause().hold(PauseReason::HelpMenu);
    }
    if (DisplayObject* menu = scene_.child(kMenu)) {
        menu->setVisible(true);
    }
    scene_.onTapBelow(in(kMenu, kClose), "closeHelpMenu", [this] { close(); });
    // Our other games come from our server: a game built without the network has no way
    // to them.
    if (DisplayObject* moreGames = scene_.path(in(kMenu, kMoreGames))) {
        engine::Stage* stage = scene_.stage();
        moreGames->setVisible(stage && stage->ports().http);
    }
    scene_.onTapBelow(in(kMenu, kMoreGames), "openChooser", [this] { openChooser(); });
    scene_.onTapBelow(in(kMenu, kWalkthrough), "openWalkthrough", [this] { openWalkthrough(); });
    scene_.onTapBelow(in(kMenu, kSound), "openSoundPanel", [this] { openSoundPanel(); });
    scene_.onTapBelow(in(kMenu, kInstructions), "openInstructions", [this] { openInstructions(); });
    scene_.onTapBelow(in(kMenu, kHint), "showHint", [this] { showHint(); });
    // The last hint shown stays readable while the player still stands at its step.
    const state::GameState& st = scene_.gameState();
    const rows::Step* at = rows::stepAt(st);
    // The level counts the hints already shown, from 1, so level 2 reads hints[1]. A level of 0
    // has no hint to show again and must not reach the index below.
    bool same = at && rows::stepIndex(*at) == st.hintStep && st.hintLevel > 0;
    setHintText(same ? at->hints[static_cast<size_t>(st.hintLevel - 1)] : "");
}

void HelpMenu::setHintText(std::string_view text) {
    if (auto* field = dynamic_cast<engine::TextField*>(scene_.path(in(kMenu, kHintText)))) {
        field->setText(std::string(text));
    }
}

void HelpMenu::showHint() {
    state::GameState& st = scene_.gameState();
    const rows::Step* at = rows::stepAt(st);
    if (!at) {
        setHintText("Nothing is left to find: the door is open.");
        return;
    }
    int step = rows::stepIndex(*at);
    // The level belongs to one step: when the player has moved on to another, the hints begin
    // again with the first.
    if (step != st.hintStep) {
        st.hintStep = step;
        st.hintLevel = 0;
    }
    // Once the last hint is reached, further taps show it again and do not add to hintsUsed. A
    // level of 0 is always raised here, so the index below starts at 0.
    if (st.hintLevel < static_cast<int>(at->hints.size())) {
        ++st.hintLevel;
        ++st.hintsUsed;
    }
    setHintText(at->hints[static_cast<size_t>(st.hintLevel - 1)]);
}

// The sound and instructions buttons stay armed: arming them again changes nothing.
void HelpMenu::detachMenu() {
    detach(scene_.path(in(kMenu, kClose)), "closeHelpMenu", &scene_);
    detach(scene_.path(in(kMenu, kMoreGames)), "openChooser", &scene_);
    detach(scene_.path(in(kMenu, kWalkthrough)), "openWalkthrough", &scene_);
    if (DisplayObject* menu = scene_.child(kMenu)) {
        menu->setVisible(false);
    }
    // The panels go before the pause is released, so that the game does not start up again beneath
    // one of them.
    putPanelsAway();
    if (shell::GameShell* sh = scene_.shell()) {
        sh->pause().release(PauseReason::HelpMenu);
    }
}

// The panels the menu opens stand over it and need its pause. One still sliding in when the
// menu went would come to stand over a game that plays on, so they go with the menu.
void HelpMenu::putPanelsAway() {
    for (const char* name : {kInstructionsPanel, kChooser, kCatalogue}) {
        DisplayObject* panel = scene_.child(name);
        if (!panel) {
            continue;
        }
        const double away = panelPlace(name).away.y;
        // This compares pointers, not text; it works because the list above takes its pointer from
        // the same constant. The catalogue is emptied only if it stands somewhere other than its
        // put-away place.
        if (name == kCatalogue && panel->y() != away) {
            if (services::CatalogueControl* games = catalogue()) {
                games->clear();
            }
        }
        // A tween of the same property takes over from a slide that may have just begun.
        engine::TweenProps props;
        props.y = away;
        scene_.tween(*panel, props, 0);
        // The position is also set directly, so the panel's place does not depend on when a tween
        // of no length is carried out.
        panel->setY(away);
    }
}

void HelpMenu::close() {
    detachMenu();
}

void HelpMenu::openSoundPanel() {
    if (shell::GameShell* sh = scene_.shell()) {
        sh->openSoundPanel();
    }
}

void HelpMenu::openInstructions() {
    const PanelPlace& place = panelPlace(kInstructionsPanel);
    DisplayObject* panel = scene_.child(kInstructionsPanel);
    if (!panel) {
        return;
    }
    engine::TweenProps in;
    in.y = place.shown.y;
    // The slide and the later tap both outlast this call, so they reach the panel through a handle
    // and do nothing if it has gone by then.
    engine::Handle<DisplayObject> h(panel);
    scene_.tween(*panel, in, place.slideMs, [this, h, &place] {
        DisplayObject* p = h.get();
        DisplayObject* close = p ? p->child(kClose) : nullptr;
        if (!close) {
            return;
        }
        close->setButtonMode(true);
        // The close button is armed at the end of the slide in, not at its start. Closing only
        // slides the panel away: the menu beneath stays open and keeps its pause.
        close->addListener(
            EventType::Tap, "closeInstructions",
            [this, h, &place](Event&) {
                if (DisplayObject* p2 = h.get()) {
                    engine::TweenProps out;
                    out.y = place.away.y;
                    scene_.tween(*p2, out, place.slideMs);
                }
            },
            &scene_);
    });
}

void HelpMenu::openWalkthrough() {
    DisplayObject* panel = scene_.child(kWalkthroughPanel);
    shell::GameShell* sh = scene_.shell();
    if (sh) {
        // Held before the menu lets go, so that the game never runs in between.
        sh->pause().hold(PauseReason::Walkthrough);
    }
    if (panel) {
        panel->setVisible(true);
        services::WalkthroughControl* video = walkthrough();
        if (DisplayObject* close = panel->child(kWalkthroughClose)) {
            // The way out shows once the shell reports the walkthrough ready, or when loading has
            // failed, so that a failed video does not keep the player in the panel.
            close->setVisible((sh && sh->walkthroughReady()) || (video && video->loadFailed()));
        }
    }
    if (sh) {
        sh->stopAllSound();
    }
    // This releases the menu's pause reason only; the walkthrough's own, held above, keeps the
    // game paused.
    detachMenu();
    if (DisplayObject* close = panel ? panel->child(kWalkthroughClose) : nullptr) {
        close->onTap(
            "closeWalkthrough", [this] { closeWalkthrough(); }, &scene_);
    }
}

bool HelpMenu::closeWalkthrough() {
    DisplayObject* panel = scene_.child(kWalkthroughPanel);
    // A hidden panel ends the call here, so the music is restarted and the pause released only for
    // a walkthrough that was open. This also lets closeEverything call the method without a test
    // of its own.
    if (!panel || !panel->visible()) {
        return false;
    }
    shell::GameShell* sh = scene_.shell();
    if (sh) {
        sh->restartMusic();
        sh->pause().release(PauseReason::Walkthrough);
    }
    if (services::WalkthroughControl* video = walkthrough()) {
        video->stopAndRewind();
    }
    detach(panel->child(kWalkthroughClose), "closeWalkthrough", &scene_);
    panel->setVisible(false);
    return true;
}

void HelpMenu::openChooser() {
    const PanelPlace& place = panelPlace(kChooser);
    if (DisplayObject* chooser = scene_.child(kChooser)) {
        engine::TweenProps in;
        in.y = place.shown.y;
        scene_.tween(*chooser, in, place.slideMs);
    }
}

void HelpMenu::closeChooser() {
    if (DisplayObject* chooser = scene_.child(kChooser)) {
        // The chooser slides in but leaves at once, which lets chooseCategory put the catalogue in
        // its place in the same call.
        chooser->setY(panelPlace(kChooser).away.y);
    }
}

void HelpMenu::chooseCategory(const std::string& category) {
    // The catalogue is filled before it is moved into view.
    if (services::CatalogueControl* games = catalogue()) {
        games->showCategory(category);
    }
    closeChooser();
    if (DisplayObject* games = scene_.child(kCatalogue)) {
        games->setY(panelPlace(kCatalogue).shown.y);
    }
}

void HelpMenu::closeCatalogue() {
    if (services::CatalogueControl* games = catalogue()) {
        games->clear();
    }
    // Closing the catalogue leads back to the chooser, not to the menu: chooseCategory had put the
    // chooser away.
    if (DisplayObject* chooser = scene_.child(kChooser)) {
        chooser->setY(panelPlace(kChooser).shown.y);
    }
    if (DisplayObject* games = scene_.child(kCatalogue)) {
        games->setY(panelPlace(kCatalogue).away.y);
    }
}

void HelpMenu::closeEverything() {
    shell::GameShell* sh = scene_.shell();
    // Only a visible menu is taken down here; a walkthrough opened from it has already hidden it
    // and is closed separately below.
    if (DisplayObject* menu = scene_.child(kMenu); menu && menu->visible()) {
        detachMenu();
    }
    if (sh) {
        if (DisplayObject* sound = sh->child(shell::GameShell::Names::kSoundPanel);
            sound && sound->visible()) {
            sh->closeSoundPanel();
        }
    }
    closeWalkthrough();
    if (sh) {
        // This comes last, after the menu and the walkthrough have given up their own reasons.
        sh->pause().releasePlay();
    }
}

} // namespace scene
