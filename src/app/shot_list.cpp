#include "shot_list.h"

#include "platform/sdl/screenshot.h"
#include "puzzles/card_lock.h"
#include "room/room_data.h"
#include "scene/scene_clip.h"
#include "scene/scene_layout.h"
#include "scene/views.h"
#include "shell/game.h"
#include "shell/game_shell.h"
#include "state/game_state.h"

#include <iostream>

namespace app {

using state::GameState;

Shooter::Shooter(engine::testkit::Harness& harness, shell::Game& game, std::filesystem::path art,
                 std::filesystem::path dir, Look look)
    : h(harness), game_(game), art_(std::move(art)), dir_(std::move(dir)), look_(std::move(look)) {}

shell::GameShell& Shooter::shell() {
    return *game_.root()->gameShell();
}

scene::SceneClip& Shooter::scene() {
    return *h.findAs<scene::SceneClip>("gameAll.games");
}

state::GameState& Shooter::state() {
    return game_.state();
}

void Shooter::shoot(const std::string& name) {
    h.advance(600);
    if (look_) {
        if (std::string fault = look_(name); !fault.empty()) {
            std::cerr << "lockroom-shots: " << name << ": " << fault << "\n";
            ++failures_;
        }
        return;
    }
    std::filesystem::path file = dir_ / (name + ".png");
    auto r = engine::sdl::renderStageToPng(h.stage(), art_, file);
    if (!r.ok) {
        std::cerr << "lockroom-shots: " << name << ": " << r.error << "\n";
        ++failures_;
        return;
    }
    taken_.push_back({name, file});
}

namespace {

void setAll(GameState& st, std::initializer_list<state::Flag> flags) {
    for (state::Flag f : flags) {
        st.*f = true;
    }
}

// A fresh game's state, on the scene's view.
void freshAt(Shooter& s, const char* view) {
    s.state() = GameState{};
    s.scene().gotoAndStop(view);
}

void screensBeforePlay(Shooter& s) {
    for (const char* label : {"start", "ins", "how"}) {
        s.shell().gotoAndStop(label);
        s.shoot(std::string("screen_") + label);
    }
    s.shell().gotoAndStop("game");
    s.h.advance(100);
}

void everyView(Shooter& s) {
    for (const scene::ViewInfo& v : scene::views()) {
        s.scene().gotoAndStop(v.label);
        s.shoot("view_" + std::string(v.label));
    }
}

// The dials turned, the paper on the tiles with the path begun, the board six presses on
// the way to its lock.
void locksInPlay(Shooter& s) {
    s.scene().gotoAndStop("f31");
    for (auto [dial, rest] : {std::pair{"d2", "b3"}, {"d3", "b6"}, {"d4", "b7"}}) {
        s.h.findAs<engine::Clip>(std::string("gameAll.games.lockBox.lock.") + dial)
            ->gotoAndStop(rest);
    }
    s.shoot("lock_f31_turned");
    s.state().paperUnfolded = true;
    s.scene().gotoAndStop("f3");
    s.scene().gotoAndStop("f35");
    s.shoot("lock_f35_paper_slides_in");
    s.h.advance(2000);
    for (const char* tile : {"d1", "d2", "d3", "d4", "d5"}) {
        s.h.tap(std::string("gameAll.games.door.") + tile);
    }
    s.shoot("lock_f35_path_begun");
    s.scene().gotoAndStop("f44");
    for (const char* b : {"b2", "b3", "b2", "b2", "b2", "b3"}) {
        s.h.tap(std::string("gameAll.games.board.") + b);
        s.h.advance(700);
    }
    s.shoot("lock_f44_six_presses_on");
}

// The fixtures open, in their close-ups and on their walls; then closed again.
void fixtures(Shooter& s) {
    freshAt(s, "main");
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        s.state().*f.condition = true;
    }
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        s.scene().gotoAndStop(f.view);
        s.shoot("open_" + std::string(f.view));
    }
    for (const char* wall : {"main", "f1", "f2", "f3"}) {
        s.scene().gotoAndStop(wall);
        s.shoot("open_" + std::string(wall));
    }
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        s.state().*f.closed = true;
    }
    for (const char* wall : {"main", "f1", "f2", "f3"}) {
        s.scene().gotoAndStop(wall);
        s.shoot("closed_again_" + std::string(wall));
    }
}

void socketsFilled(Shooter& s) {
    s.state() = GameState{};
    for (const room::Socket& k : room::sockets()) {
        s.state().*k.flag = true;
    }
    for (const char* view : {"f36", "f46", "f48", "f2", "f1"}) {
        s.scene().gotoAndStop(view);
        s.shoot("placed_" + std::string(view));
    }
}

// The chain's steps once done: the lit candle's box, open and cut, the drill with the
// final key, the lit niche with its hatch open, and its lock.
void chainDone(Shooter& s) {
    s.state() = GameState{};
    setAll(s.state(),
           {&GameState::matchboxUsed, &GameState::keyInKeyBox, &GameState::lightReachedKeyBox,
            &GameState::cutterUsed, &GameState::keyBlankOnDrill, &GameState::fileUsed,
            &GameState::nicheLit, &GameState::smallKeyUsed});
    for (const char* view : {"f21", "f24", "f23"}) {
        s.scene().gotoAndStop(view);
        s.shoot("chain_" + std::string(view));
    }
    s.state().keyBlankTaken = true;
    s.scene().gotoAndStop("f25");
    s.shoot("chain_f25");
}

// The colour dials turned to the clue's colours; the number box and the card lock opened,
// the card lock's dial turned to 4 with its light.
void lastLocks(Shooter& s) {
    freshAt(s, "f43");
    for (auto [dial, label] : {std::pair{"d1", "a4"}, {"d2", "a2"}, {"d3", "a3"}}) {
        s.h.findAs<engine::Clip>(std::string("gameAll.games.door.") + dial)->gotoAndStop(label);
    }
    s.shoot("turned_f43");
    setAll(s.state(), {&GameState::numberWheelsSolved, &GameState::mainKeyUsed});
    s.scene().gotoAndStop("f47");
    s.shoot("solved_f47");
    s.scene().gotoAndStop("f49");
    s.shoot("solved_f49");
    auto* cardLock = s.h.findAs<puzzles::CardLock>("gameAll.games.door");
    s.state().cardLockCorrectPresses = 1;
    cardLock->targetPosition = 4;
    cardLock->gotoAndStop("f4");
    s.shoot("turned_f49");
}

// The containers open, and the wall that mirrors them.
void containersOpen(Shooter& s) {
    s.state() = GameState{};
    setAll(s.state(),
           {&GameState::bowlOpened, &GameState::blackBoxOpened, &GameState::knifeUsed,
            &GameState::redBoxLidOpened, &GameState::blueBoxOpened, &GameState::pinkBoxOpened,
            &GameState::jewelBoxOpened, &GameState::paperUnfolded});
    for (const char* view : {"f5", "f7", "f9", "f16", "f17", "f28", "f34", "f39", "f50", "f1"}) {
        s.scene().gotoAndStop(view);
        s.shoot("opened_" + std::string(view));
    }
}

// The letter lock half spelt, the diamond panel open on the ring with a pair lit, the ring
// solved and the key shown.
void lettersAndRing(Shooter& s) {
    freshAt(s, "f12");
    for (const char* letter : {"N", "E", "C", "K"}) {
        s.h.type(letter);
    }
    s.shoot("letters_f12");
    setAll(s.state(), {&GameState::diamond1Placed, &GameState::diamond2Placed,
                       &GameState::diamond3Placed, &GameState::allDiamondsPlaced});
    s.scene().gotoAndStop("f13");
    s.h.tap("gameAll.games.door.holder.ring.m1");
    s.h.advance(600);
    s.h.tap("gameAll.games.door.holder.ring.m2");
    s.shoot("ring_f13");
    setAll(s.state(), {&GameState::colourRingSolved, &GameState::keyHolderUncovered});
    for (const char* view : {"f1", "f13"}) {
        s.scene().gotoAndStop(view);
        s.shoot("key_" + std::string(view));
    }
}

// A bar of items, the help menu and its panels, the exit dialog, the end screen.
void barAndPanels(Shooter& s) {
    freshAt(s, "main");
    scene::SceneClip& sc = s.scene();
    for (const char* item : {"Bowl", "Key1", "Diomand1", "Candle", "Arrowbox", "Card15"}) {
        sc.showSlot(item, true);
        sc.addToBar(item);
    }
    s.shoot("bar_with_items");
    scene::HelpMenu& menu = sc.helpMenu();
    menu.open();
    s.shoot("panel_help");
    menu.openInstructions();
    s.shoot("panel_instructions");
    s.h.find("gameAll.games.instMc")
        ->setY(scene::panelPlace(scene::HelpMenu::kInstructionsPanel).away.y);
    menu.openChooser();
    s.shoot("panel_more_games");
    menu.closeChooser();
    menu.openSoundPanel();
    s.shoot("panel_sound");
    s.shell().closeSoundPanel();
    menu.close();
    s.h.key(engine::Key::Back);
    s.shoot("dialog_exit");
    s.h.tap("gameAll.exitBg.conBtn");
    s.shell().gotoAndStop("cong");
    s.shoot("screen_cong");
}

} // namespace

const std::vector<ShotSet>& shotSets() {
    static const std::vector<ShotSet> sets{
        {"the screens before play", screensBeforePlay},
        {"every view of the room, fresh", everyView},
        {"the locks in play", locksInPlay},
        {"the fixtures open and closed again", fixtures},
        {"the sockets filled", socketsFilled},
        {"the chain's steps done", chainDone},
        {"the last locks", lastLocks},
        {"the containers open", containersOpen},
        {"the letters and the ring", lettersAndRing},
        {"the bar, the panels and the end", barAndPanels},
    };
    return sets;
}

} // namespace app
