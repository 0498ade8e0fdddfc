#include "shot_list.h"

#include "platform/find.h"
#include "platform/sdl/screenshot.h"
#include "puzzles/card_lock.h"
#include "room/room_data.h"
#include "rows/room_rows.h"
#include "scene/inventory.h"
#include "scene/item_tables.h"
#include "scene/pickup.h"
#include "scene/scene_clip.h"
#include "scene/scene_layout.h"
#include "scene/views.h"
#include "shell/game.h"
#include "shell/game_shell.h"
#include "state/game_state.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <stdexcept>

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

void Shooter::pair(std::string label, Crop first, Crop second) {
    pairs_.push_back({std::move(label), std::move(first), std::move(second)});
}

std::optional<engine::Rect> Shooter::designBounds(const std::string& path) {
    return designBounds(h.find(path));
}

std::optional<engine::Rect> Shooter::designBounds(const engine::DisplayObject* o) {
    if (!o) {
        return std::nullopt;
    }
    std::optional<engine::Rect> b = o->bounds(nullptr);
    if (!b || b->w <= 0 || b->h <= 0) {
        return std::nullopt;
    }
    double k = 800 / h.stage().stageWidth();
    return engine::Rect{b->x * k, b->y * k, b->w * k, b->h * k};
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

// The pairs: one thing drawn twice, put side by side.

constexpr engine::Rect kWholeView{0, 0, 800, 400};

// Shows a view made afresh from the state, even when it is the one shown now.
void showAfresh(Shooter& s, std::string_view view) {
    s.scene().gotoAndStop(view == "main" ? "f1" : "main");
    s.scene().gotoAndStop(std::string(view));
}

// A rectangle with room around it, as far as the stage reaches, so that the object is
// seen where it stands.
engine::Rect withRoom(engine::Rect r, double share) {
    double mx = std::max(6.0, r.w * share), my = std::max(6.0, r.h * share);
    double x0 = std::max(0.0, r.x - mx), y0 = std::max(0.0, r.y - my);
    double x1 = std::min(800.0, r.right() + mx), y1 = std::min(480.0, r.bottom() + my);
    return {x0, y0, x1 - x0, y1 - y0};
}

const rows::WallObject& wallObject(std::string_view name) {
    for (const rows::WallObject& o : rows::wallObjects()) {
        if (o.object == name) {
            return o;
        }
    }
    throw std::logic_error("no wall object " + std::string(name));
}

const room::HingedFixture& fixture(int number) {
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        if (f.number == number) {
            return f;
        }
    }
    throw std::logic_error("no fixture " + std::to_string(number));
}

// The room in one state, shot view by view as its pairs ask for them.
class Moment {
public:
    Moment(Shooter& s, std::string name, const GameState& st) : s_(s), name_(std::move(name)) {
        s_.state() = st;
    }

    // The shot of a view in this state, taken the first time it is asked for.
    std::string at(std::string_view view) {
        std::string shot = name_ + "_" + std::string(view);
        if (shots_.insert(shot).second) {
            showAfresh(s_, view);
            s_.shoot(shot);
        }
        return shot;
    }

    // An object of a wall beside the close-up it opens (or another that shows it now).
    void wallObject(std::string_view name, std::string_view closeUp = "") {
        const rows::WallObject& o = app::wallObject(name);
        std::string_view near = closeUp.empty() ? o.opens : closeUp;
        s_.pair(name_ + ": " + std::string(o.object) + " on " + std::string(o.wall) + " / " +
                    std::string(near),
                {at(o.wall), withRoom(o.area, 0.1)}, {at(near), kWholeView});
    }

    // A fixture's twin on its wall beside the fixture in its close-up, framed alike.
    void fixture(const room::HingedFixture& f) {
        s_.pair(name_ + ": fixture " + std::to_string(f.number) + " on " + std::string(f.wall) +
                    " / " + std::string(f.view),
                {at(f.wall), withRoom(f.twinDoorway, 0.35)},
                {at(f.view), withRoom(f.doorway, 0.35)});
    }
    void everyFixture() {
        for (const room::HingedFixture& f : room::hingedFixtures()) {
            fixture(f);
        }
    }

private:
    Shooter& s_;
    std::string name_;
    std::set<std::string> shots_;
};

GameState everyFixtureOpen() {
    GameState st;
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        st.*f.condition = true;
    }
    // What opened them is done too: the balls, icons and diamonds sit in their sockets, and
    // the chain that ends at the niche's cabinet ran, the niche lit and its hatch open.
    for (const room::Socket& k : room::sockets()) {
        st.*k.flag = true;
    }
    setAll(st, {&GameState::allBallsPlaced, &GameState::allIconsPlaced,
                &GameState::allDiamondsPlaced, &GameState::nicheLit, &GameState::lightUsed,
                &GameState::smallKeyUsed, &GameState::keyBlankTaken, &GameState::finalKeyUsed});
    return st;
}

// Everything open, solved and lit, and nothing taken: each object can be seen where it lies.
GameState everythingOpen() {
    GameState st = everyFixtureOpen();
    setAll(st, {&GameState::colourRingSolved,  &GameState::keyHolderUncovered,
                &GameState::bowlOpened,        &GameState::blackBoxOpened,
                &GameState::screwdriverUsed,   &GameState::knifeUsed,
                &GameState::redBoxLidOpened,   &GameState::blueBoxOpened,
                &GameState::pinkBoxOpened,     &GameState::jewelBoxOpened,
                &GameState::paperUnfolded,     &GameState::matchboxUsed,
                &GameState::keyInKeyBox,       &GameState::lightReachedKeyBox,
                &GameState::cutterUsed,        &GameState::nicheLit,
                &GameState::lightUsed,         &GameState::smallKeyUsed,
                &GameState::keyBlankOnDrill,   &GameState::fileUsed,
                &GameState::numberWheelsSolved});
    return st;
}

void wallsAndFixtures(Shooter& s) {
    {
        Moment m(s, "fresh", GameState{});
        for (const rows::WallObject& o : rows::wallObjects()) {
            m.wallObject(o.object);
        }
        m.everyFixture();
    }
    {
        Moment m(s, "open", everyFixtureOpen());
        m.everyFixture();
    }
    GameState emptied = everyFixtureOpen();
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        emptied.*scene::pickupFor(f.content)->flag = true;
    }
    {
        Moment m(s, "emptied", emptied);
        m.everyFixture();
    }
    GameState closed = everyFixtureOpen();
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        closed.*f.closed = true;
    }
    {
        Moment m(s, "closed_again", closed);
        m.everyFixture();
    }
    // What can be taken from the walls, taken: nothing of it stays behind.
    GameState taken;
    for (const rows::WallObject& o : rows::wallObjects()) {
        if (o.indicator == rows::Indicator::HideWhenTaken) {
            taken.*o.flag = true;
        }
    }
    {
        Moment m(s, "taken", taken);
        for (const rows::WallObject& o : rows::wallObjects()) {
            if (o.indicator == rows::Indicator::HideWhenTaken) {
                m.wallObject(o.object);
            }
        }
    }
    // The objects that change as they are used: the lock unlocked, the switch pressed, the
    // niche lit, the tape cut, the diamonds, balls and icons set in their places.
    GameState used;
    for (const room::Socket& k : room::sockets()) {
        used.*k.flag = true;
    }
    setAll(used, {&GameState::mainKeyUsed, &GameState::switchPressed, &GameState::nicheLit,
                  &GameState::lightUsed, &GameState::knifeUsed});
    {
        Moment m(s, "used", used);
        for (const char* o : {"lock", "switch", "niche", "cover", "diamonds", "balls", "icons"}) {
            m.wallObject(o);
        }
        m.fixture(fixture(9));
        m.fixture(fixture(13));
    }
    // The third diamond set: the panel opens on the colour ring.
    GameState ring = used;
    ring.allDiamondsPlaced = true;
    {
        Moment m(s, "ring", ring);
        m.wallObject("diamonds");
    }
    // Further on: the diamond panel open on the solved ring, the red box taken from its
    // cover, the niche's hatch unlocked.
    GameState further = used;
    setAll(further,
           {&GameState::allDiamondsPlaced, &GameState::colourRingSolved,
            &GameState::keyHolderUncovered, &GameState::redBoxTaken, &GameState::smallKeyUsed});
    {
        Moment m(s, "further", further);
        m.wallObject("diamonds");
        m.wallObject("cover");
        m.wallObject("niche", "f23");
    }
    GameState keyTaken = further;
    setAll(keyTaken, {&GameState::keyTaken, &GameState::keyBlankTaken});
    {
        Moment m(s, "key_taken", keyTaken);
        m.wallObject("diamonds");
        m.wallObject("niche", "f23");
    }
}

// The first of the objects so named in the view that draws something.
std::optional<engine::Rect> objectIn(Shooter& s, std::string_view object) {
    for (engine::DisplayObject* o : engine::findAll(s.scene(), "**." + std::string(object))) {
        if (!o->visible()) {
            continue;
        }
        if (std::optional<engine::Rect> b = s.designBounds(o)) {
            return b;
        }
    }
    return std::nullopt;
}

// Each item in the bar beside the object it was picked up as, and beside the view that
// pressing it opens, closed and opened.
void barItems(Shooter& s) {
    scene::SceneClip& sc = s.scene();
    auto inBar = [&](std::string_view slot) {
        sc.showSlot(slot, true);
        sc.addToBar(slot);
    };
    // Where the slot stands in the bar; none when the bar does not show it in this view.
    auto slotArea = [&](std::string_view slot) -> std::optional<engine::Rect> {
        engine::DisplayObject* o = s.h.find("gameAll.games." + std::string(scene::Inventory::kBar) +
                                            "." + std::string(slot));
        std::optional<engine::Rect> b = o && o->visible() ? s.designBounds(o) : std::nullopt;
        if (b) {
            b = withRoom(*b, 0.15);
        }
        return b;
    };
    for (const scene::PickupRow& p : scene::pickups()) {
        // What flies to the bar by itself is never seen lying where it was.
        if (p.startsByItself) {
            continue;
        }
        s.state() = everythingOpen();
        s.state().*p.flag = false;
        showAfresh(s, p.view);
        std::optional<engine::Rect> where = objectIn(s, p.object);
        inBar(p.slot);
        std::string shot = "bar_" + std::string(p.slot);
        s.shoot(shot);
        if (std::optional<engine::Rect> inTheBar = slotArea(p.slot)) {
            s.pair("picked up: " + std::string(p.slot) + " / " + std::string(p.object) + " in " +
                       std::string(p.view),
                   {shot, *inTheBar}, {shot, where ? withRoom(*where, 0.3) : kWholeView});
        }
        sc.removeFromBar(p.slot);
        sc.showSlot(p.slot, false);
    }
    for (const scene::PressRow& r : scene::pressTable()) {
        for (bool open : {false, true}) {
            const char* state = open ? "opened" : "closed";
            s.state() = open ? everythingOpen() : GameState{};
            showAfresh(s, r.opens);
            for (std::string_view slot : r.slots) {
                inBar(slot);
                // An opened item shows its last picture in the bar.
                auto* clip = s.h.findAs<engine::Clip>("gameAll.games." +
                                                      std::string(scene::Inventory::kBar) + "." +
                                                      std::string(slot));
                if (clip && open) {
                    clip->gotoAndStop(clip->totalFrames());
                }
            }
            std::string shot = std::string("press_") + state + "_" + std::string(r.opens);
            s.shoot(shot);
            for (std::string_view slot : r.slots) {
                if (std::optional<engine::Rect> inTheBar = slotArea(slot)) {
                    s.pair(std::string("pressed, ") + state + ": " + std::string(slot) + " / " +
                               std::string(r.opens),
                           {shot, *inTheBar}, {shot, kWholeView});
                }
                sc.removeFromBar(slot);
                sc.showSlot(slot, false);
            }
        }
    }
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

void takePairs(Shooter& s) {
    s.shell().gotoAndStop("game");
    s.h.advance(100);
    wallsAndFixtures(s);
    barItems(s);
}

} // namespace app
