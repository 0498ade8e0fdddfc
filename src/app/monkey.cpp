#include "monkey.h"

#include "tap_targets.h"

#include "extras/catalogue_panel.h"
#include "platform/find.h"
#include "platform/leaves.h"
#include "platform/stage.h"
#include "room/room_data.h"
#include "rows/room_rows.h"
#include "rows/steps.h"
#include "scene/item_tables.h"
#include "scene/pickup.h"
#include "scene/scene_clip.h"
#include "scene/scene_layout.h"
#include "scene/views.h"
#include "shell/app_root.h"
#include "shell/game_shell.h"
#include "shell/settings.h"
#include "state/game_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <ostream>

namespace app {

using engine::DisplayObject;
using engine::EventType;
using engine::Point;

namespace {

// Flags that the rules only ever set during a game: every picked-up, used-on-target,
// progress, reveal and once-only flag, and the fixtures' first openings. Only a fixture's
// closed-again and reopened flags go back and forth.
bool onlySetDuringAGame(const state::GameState::Field& f) {
    using G = state::GameState::Group;
    switch (f.group) {
    case G::Taken:
    case G::Hit:
    case G::Progress:
    case G::Guard:
        return std::holds_alternative<state::Flag>(f.member);
    case G::Cycle:
        return f.name.ends_with("_open");
    default:
        return false;
    }
}

bool shownAll(const DisplayObject* o) {
    for (; o; o = o->parent()) {
        if (!o->visible() || o->destroyed()) {
            return false;
        }
    }
    return true;
}

// Shown objects with a press, release or tap handler of their own, below `o`.
void collectListening(DisplayObject& o, std::vector<DisplayObject*>& out) {
    if (o.destroyed() || !o.visible()) {
        return;
    }
    if (o.interactive() && o.mouseEnabled() && listensToFinger(o)) {
        out.push_back(&o);
    }
    for (auto& c : o.children()) {
        collectListening(*c, out);
    }
}

// Named shown objects below `o`, leaving out `skip`'s subtree.
void collectNamed(DisplayObject& o, const DisplayObject* skip, std::vector<DisplayObject*>& out) {
    if (o.destroyed() || !o.visible() || &o == skip) {
        return;
    }
    if (!o.name().empty()) {
        out.push_back(&o);
    }
    for (auto& c : o.children()) {
        collectNamed(*c, skip, out);
    }
}

// A small catalogue feed: twelve games in each category, so that every icon place fills.
std::string feed() {
    const char* categories[] = {"Escape_Game", "Dress_up_Game", "Kissing_Game", "Hidden_Objects"};
    std::string xml = "<games>";
    int id = 1;
    for (const char* c : categories) {
        xml.append("<").append(c).append(">");
        for (int k = 0; k < 12; ++k, ++id) {
            std::string n = std::to_string(id);
            xml.append("<data><game_name>Game ").append(n);
            xml.append("</game_name><icon>http://icons.invalid/").append(n);
            xml.append(".png</icon><goole_play_link>https://store.invalid/").append(n);
            xml.append("</goole_play_link><id>").append(n).append("</id></data>");
        }
        xml += std::string("</") + c + ">";
    }
    return xml + "</games>";
}

const char* const kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

} // namespace

Monkey::Monkey(engine::testkit::Harness& harness, engine::ClipLibrary& library, uint64_t seed,
               shell::Settings settings, const MidwayStart* from)
    : h_(harness), library_(library), settings_(std::move(settings)), seed_(seed), from_(from),
      rng_(seed), driver_(harness, driverOut_, nullptr) {
    networkUp_ = chance(0.5);
    h_.stage().addListener(EventType::EnterFrame, "monkeyWatch",
                           [this](engine::Event&) { watchFrame(); });
    startFault_ = startApp();
}

Monkey::~Monkey() {
    h_.stage().removeListener(EventType::EnterFrame, "monkeyWatch");
    game_.reset();
    h_.advance(0);
}

std::string Monkey::startApp() {
    if (game_) {
        game_.reset();
        h_.advance(0);
        ++reach_.restarts;
    }
    // A new start of the app is a new game: its state starts from the defaults, as a new
    // process would.
    engine::testkit::FakeApp& app = h_.app();
    app.ended = false;
    app.code = -1;
    app.defaultBacks = 0;
    game_ = std::make_unique<shell::Game>(h_.stage(), library_, settings_);
    h_.advance(100);
    watchedScene_.reset(nullptr);
    lockedSinceMs_.reset();
    dragFlagSinceMs_.reset();
    forgetTheGame();
    lastScreen_.clear();
    std::istringstream script(from_ ? from_->script : "");
    int line = 0;
    for (std::string cmd; std::getline(script, cmd);) {
        ++line;
        if (std::string why = driver_.execute(cmd); !why.empty()) {
            std::string failed = "the start " + from_->name;
            failed += " failed at its line " + std::to_string(line);
            failed.append(", \"").append(cmd).append("\": ").append(why);
            return failed;
        }
        h_.advance(0);
        answerNetwork();
        observeBar();
        if (!frameFault_.empty()) {
            return "the start " + from_->name + ", at its line " + std::to_string(line) + ": " +
                   frameFault_;
        }
    }
    driverOut_.str("");
    // The start may end on the end screen, whose way out starts a new game.
    shell::GameShell* sh = shell();
    lastScreen_ = sh ? sh->currentLabel() : "";
    // What the start set stands, but the player did not reach it.
    for (const state::GameState::Field& f : state::GameState::fields()) {
        if (onlySetDuringAGame(f) && game_->state().*std::get<state::Flag>(f.member)) {
            flagsOn_.insert(std::string(f.name));
        }
    }
    return "";
}

void Monkey::forgetTheGame() {
    flagsOn_.clear();
    heldBefore_.clear();
    everHeld_.clear();
    turnedInto_.clear();
    inspected_.clear();
    heldAtInspection_.clear();
    enteredInInspection_.clear();
    lastDrawn_.clear();
    lastShown_.clear();
}

void Monkey::answerNetwork() {
    if (h_.stage().ports().http != &h_.http()) {
        return;
    }
    const std::string feedUrl =
        settings_.get(shell::Settings::kCatalogueServer) + "/admin/new_xmlview.php";
    for (const auto& r : h_.http().requests()) {
        if (r->answered) {
            continue;
        }
        if (r->image) {
            engine::ImageResult img;
            if (networkUp_) {
                img.ok = true;
                img.image = std::make_shared<engine::Image>(engine::Image{64, 64, nullptr});
            } else {
                img.error = "unreachable";
            }
            h_.http().answerImage(r->url, img);
            continue;
        }
        engine::HttpResult res;
        if (networkUp_) {
            res.ok = true;
            res.status = 200;
            res.body = r->url == feedUrl ? feed() : "ok";
        } else {
            res.error = "unreachable";
        }
        h_.http().answer(r->url, res);
    }
}

void Monkey::seedPanels() {
    // The catalogue draws its games at random; from the seed, the same ones come each time.
    auto* s = scene();
    if (!s || seededScene_.get() == s) {
        return;
    }
    seededScene_.reset(s);
    for (DisplayObject* o : engine::findAll(*s, "**")) {
        if (auto* panel = dynamic_cast<extras::CataloguePanel*>(o)) {
            panel->random = [this] { return uniform(1e-9, 1.0); };
        }
    }
}

DisplayObject* Monkey::exitButton() {
    shell::AppRoot* root = game_ ? game_->root() : nullptr;
    DisplayObject* exit =
        root && root->gameShell() ? root->gameShell()->path("exitBg.exitBtn") : nullptr;
    return exit && shownAll(exit) ? exit : nullptr;
}

shell::GameShell* Monkey::shell() {
    shell::AppRoot* root = game_ ? game_->root() : nullptr;
    return root ? root->gameShell() : nullptr;
}

scene::SceneClip* Monkey::scene() {
    shell::GameShell* sh = shell();
    auto* s = sh ? sh->childAs<scene::SceneClip>(shell::GameShell::Names::kScene) : nullptr;
    return s && !s->destroyed() ? s : nullptr;
}

double Monkey::uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

int Monkey::between(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

bool Monkey::chance(double p) {
    return uniform(0, 1) < p;
}

std::string Monkey::point(Point p) const {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}

std::vector<Monkey::Target> Monkey::inputTargets() {
    std::vector<DisplayObject*> listening;
    for (auto& c : h_.stage().children()) {
        collectListening(*c, listening);
    }
    std::vector<Target> out;
    const double w = h_.stage().stageWidth();
    const double hh = h_.stage().stageHeight();
    DisplayObject* exit = exitButton();
    for (DisplayObject* o : listening) {
        auto b = o->bounds(nullptr);
        if (!b) {
            continue;
        }
        // Whole pixels of the object on the stage, as the driver's commands are written.
        double x0 = std::max(0.0, std::ceil(b->x));
        double y0 = std::max(0.0, std::ceil(b->y));
        double x1 = std::min(w - 1, std::floor(b->x + b->w - 1e-9));
        double y1 = std::min(hh - 1, std::floor(b->y + b->h - 1e-9));
        if (x1 < x0 || y1 < y0) {
            continue;
        }
        Point tries[] = {{std::floor(uniform(x0, x1 + 1)), std::floor(uniform(y0, y1 + 1))},
                         {std::floor((x0 + x1) / 2), std::floor((y0 + y1) / 2)}};
        for (Point p : tries) {
            p = {std::min(p.x, x1), std::min(p.y, y1)};
            // Where the object is the first to hear the finger: no deeper listener takes the
            // tap, and it is what a finger reaches, itself or as one piece with its holder.
            DisplayObject* hit = h_.stage().targetAt(p);
            if (!hit || !(hit->isInside(o) || (o->isInside(hit) && !hit->mouseChildren()))) {
                continue;
            }
            DisplayObject* first = hit;
            while (first && first != o && !listensToFinger(*first)) {
                first = first->parent();
            }
            if (first != o && hit->isInside(o)) {
                continue;
            }
            // A player who quits at every dialog never gets far into the room.
            if (exit && hit->isInside(exit) && !chance(0.2)) {
                break;
            }
            out.push_back({p, o});
            break;
        }
    }
    return out;
}

std::vector<Point> Monkey::dropPoints(scene::SceneClip& s) {
    std::vector<DisplayObject*> named;
    collectNamed(s, s.inventory().bar(), named);
    std::vector<Point> out;
    for (DisplayObject* o : named) {
        if (auto b = o->bounds(nullptr)) {
            Point c = b->center();
            if (c.x >= 0 && c.y >= 0 && c.x < h_.stage().stageWidth() &&
                c.y < h_.stage().stageHeight()) {
                out.push_back({std::floor(c.x), std::floor(c.y)});
            }
        }
    }
    return out;
}

Monkey::Event Monkey::tapSomething() {
    std::vector<Target> targets = inputTargets();
    if (targets.empty()) {
        return tapAnywhere();
    }
    return {"tap " + point(pickTarget(targets).at)};
}

const Monkey::Target& Monkey::pickTarget(const std::vector<Target>& targets) {
    // What was touched least so far is likeliest, so that the player moves on from a panel
    // of many buttons instead of going round in it.
    std::vector<double> weights;
    std::vector<std::string> paths;
    for (const Target& t : targets) {
        paths.push_back(engine::pathOf(*t.object, nullptr));
        weights.push_back(1.0 / (1.0 + touched_[paths.back()]));
    }
    size_t k = std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng_);
    ++touched_[paths[k]];
    return targets[k];
}

Monkey::Event Monkey::tapAnywhere() {
    return {"tap " + point(anyPoint())};
}

Point Monkey::anyPoint() {
    return {std::floor(uniform(0, h_.stage().stageWidth())),
            std::floor(uniform(0, h_.stage().stageHeight()))};
}

std::vector<std::string> Monkey::pressableSlots(scene::SceneClip& s) {
    std::vector<std::string> paths;
    for (DisplayObject* slot : s.inventory().held()) {
        std::string path = engine::pathOf(*slot, h_.root());
        if (h_.blockedReason(path).empty()) {
            paths.push_back(path);
        }
    }
    return paths;
}

Point Monkey::dropPoint(scene::SceneClip& s) {
    std::vector<Point> drops = dropPoints(s);
    Point to = anyPoint();
    if (!drops.empty() && chance(0.7)) {
        to = drops[static_cast<size_t>(between(0, int(drops.size()) - 1))];
    }
    return to;
}

Monkey::Event Monkey::dragHeldItem() {
    scene::SceneClip* s = scene();
    std::vector<std::string> paths;
    if (s) {
        paths = pressableSlots(*s);
    }
    if (paths.empty()) {
        return tapSomething();
    }
    const std::string& path = paths[static_cast<size_t>(between(0, int(paths.size()) - 1))];
    return {"drag " + path + " " + point(dropPoint(*s)), "wait " + std::to_string(between(0, 50))};
}

Monkey::Event Monkey::holdSomething() {
    std::vector<Target> targets = inputTargets();
    Point p = targets.empty() ? anyPoint() : pickTarget(targets).at;
    Event e{"press " + point(p), "wait " + std::to_string(between(30, 2500))};
    if (chance(0.3)) {
        e.push_back("move " + point(anyPoint()));
    }
    e.push_back("release");
    return e;
}

Monkey::Event Monkey::interruptedGesture() {
    // The finger is still on an item or a control when the game is taken from under it: by
    // Back, by Menu, or by the phone sending the app to the background. What the finger does
    // next lands behind the dialog that came up, or in a game in the background.
    Event e;
    scene::SceneClip* s = scene();
    std::vector<std::string> slots;
    if (s) {
        slots = pressableSlots(*s);
    }
    if (!slots.empty() && chance(0.7)) {
        e.push_back("press " + slots[static_cast<size_t>(between(0, int(slots.size()) - 1))]);
        e.push_back("move " + point(dropPoint(*s)));
    } else {
        std::vector<Target> targets = inputTargets();
        e.push_back("press " + point(targets.empty() ? anyPoint() : pickTarget(targets).at));
    }
    const int how = between(0, 3);
    e.push_back(how <= 1 ? "key back" : how == 2 ? "key menu" : "focus lost");
    e.push_back("move " + point(s ? dropPoint(*s) : anyPoint()));
    e.push_back("release");
    if (how == 3) {
        e.push_back("wait " + std::to_string(between(0, 1000)));
        e.push_back("focus gained");
    }
    e.push_back("wait " + std::to_string(between(0, 50)));
    return e;
}

Monkey::Event Monkey::swipe() {
    const double w = h_.stage().stageWidth();
    const double hh = h_.stage().stageHeight();
    Point a{std::floor(uniform(0, w)), std::floor(uniform(0, hh))};
    Point b{std::floor(uniform(0, w)), std::floor(uniform(0, hh))};
    if (chance(0.6)) {
        // A clean swipe across or up, as a player turns to the next wall or steps back.
        double d = std::floor(uniform(160, 400));
        switch (between(0, 3)) {
        case 0:
            b = {a.x + d, a.y + std::floor(uniform(-60, 60))};
            break;
        case 1:
            b = {a.x - d, a.y + std::floor(uniform(-60, 60))};
            break;
        case 2:
            b = {a.x + std::floor(uniform(-60, 60)), a.y - d};
            break;
        default:
            b = {a.x + std::floor(uniform(-60, 60)), a.y + d};
            break;
        }
        b.x = std::clamp(b.x, 0.0, w - 1);
        b.y = std::clamp(b.y, 0.0, hh - 1);
    }
    return {"swipe " + point(a) + " " + point(b)};
}

Monkey::Event Monkey::waitSome() {
    // Mostly short, now and then long enough to outlast any animation.
    int ms = chance(0.8) ? between(0, 600) : between(600, 7000);
    return {"wait " + std::to_string(ms)};
}

Monkey::Event Monkey::typeSome() {
    std::string text;
    int n = between(1, 3);
    for (int k = 0; k < n; ++k) {
        text += kLetters[between(0, 35)];
    }
    return {"type " + text};
}

Monkey::Event Monkey::focusLostAWhile() {
    return {"focus lost", "wait " + std::to_string(between(0, 3000)), "focus gained"};
}

Monkey::Event Monkey::nextEvent() {
    // The mix of events, each taking the draws of a hundred up to its bound: mostly taps on
    // what takes input, then waits, drags and swipes; the keys that leave a screen now and
    // then.
    using Make = std::function<Event(Monkey&)>;
    static const std::pair<double, Make> kMix[] = {
        {40, &Monkey::tapSomething},
        {46, &Monkey::tapAnywhere},
        {60, &Monkey::dragHeldItem},
        {66, &Monkey::holdSomething},
        {68.5, &Monkey::interruptedGesture},
        {78, &Monkey::swipe},
        {89, &Monkey::waitSome},
        {92, &Monkey::typeSome},
        {95, &Monkey::focusLostAWhile},
        {96.5, [](Monkey&) { return Event{"key back"}; }},
        {98.2, [](Monkey&) { return Event{"key menu"}; }},
    };
    double r = uniform(0, 100);
    for (const auto& [upTo, make] : kMix) {
        if (r < upTo) {
            return make(*this);
        }
    }
    return {"key search"};
}

namespace {
// The commands that take no game time: what they change, they change themselves.
bool takesNoTime(const std::string& verb) {
    for (const char* v : {"tap", "press", "release", "move", "swipe", "type", "key", "focus"}) {
        if (verb == v) {
            return true;
        }
    }
    return false;
}

bool isHintField(const state::GameState::Field& f) {
    using G = state::GameState;
    auto* n = std::get_if<int32_t G::*>(&f.member);
    return n && (*n == &G::hintStep || *n == &G::hintLevel || *n == &G::hintsUsed);
}

std::string number(double v) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : "?";
}

// A field of the registry as text, read by its member.
std::string valueOf(const state::GameState& st, const state::GameState::Field& f) {
    return std::visit(
        [&](auto member) -> std::string {
            const auto& v = st.*member;
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, std::optional<int>>) {
                return v ? std::to_string(*v) : "";
            } else if constexpr (std::is_same_v<V, double>) {
                return number(v);
            } else {
                return std::to_string(v);
            }
        },
        f.member);
}

// The text typed into the input fields below `o`, field by field.
void typedText(const DisplayObject& o, std::string& out) {
    if (o.destroyed()) {
        return;
    }
    if (std::string_view(o.kind()) == "TextField") {
        if (const auto* field = dynamic_cast<const engine::TextField*>(&o); field->isInput()) {
            out += ", " + o.name() + " \"" + field->text() + "\"";
        }
    }
    for (const auto& c : o.children()) {
        typedText(*c, out);
    }
}

// What changed between two looks at the game, "" for nothing.
std::string differences(const std::vector<std::string>& before,
                        const std::vector<std::string>& after) {
    std::string out;
    for (size_t k = 0; k < before.size() && k < after.size(); ++k) {
        if (before[k] != after[k]) {
            out += (out.empty() ? "" : ", ") + before[k] + " became " + after[k];
        }
    }
    return out;
}

const scene::PressRow* pressRowOf(std::string_view slot) {
    for (const scene::PressRow& r : scene::pressTable()) {
        if (std::find(r.slots.begin(), r.slots.end(), slot) != r.slots.end()) {
            return &r;
        }
    }
    return nullptr;
}

template <class List, class T> bool contains(const List& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

std::string Monkey::dialogStanding() {
    if (shell::RatingPrompt* prompt = game_->ratingPrompt(); prompt && prompt->showing()) {
        return "the rating prompt";
    }
    shell::GameShell* sh = shell();
    if (!sh) {
        return "";
    }
    auto shown = [](const DisplayObject* o) { return o && o->visible(); };
    if (shown(sh->child(shell::GameShell::Names::kExitDialog))) {
        return "the exit dialog";
    }
    if (shown(sh->child(shell::GameShell::Names::kSoundPanel))) {
        return "the sound panel";
    }
    scene::SceneClip* s = scene();
    if (!s) {
        return "";
    }
    using H = scene::HelpMenu;
    if (shown(s->child(H::kMenu))) {
        return "the help menu";
    }
    if (shown(s->child(H::kWalkthroughPanel))) {
        return "the walkthrough";
    }
    // The panels that slide in stand over the game once they are in place; sliding away, a
    // closed one leaves the game to the player.
    const std::pair<const char*, const char*> sliding[] = {
        {H::kInstructionsPanel, "the instructions"},
        {H::kChooser, "the catalogue's categories"},
        {H::kCatalogue, "the catalogue"}};
    for (const auto& [name, what] : sliding) {
        const DisplayObject* panel = s->child(name);
        if (shown(panel) && panel->y() == scene::panelPlace(name).shown.y) {
            return what;
        }
    }
    return "";
}

Monkey::Snapshot Monkey::snapshot() {
    Snapshot out;
    const state::GameState& st = game_->state();
    // The hints are the help menu's own: asking for one changes nothing of the game.
    for (const state::GameState::Field& f : state::GameState::fields()) {
        if (!isHintField(f)) {
            out.state.push_back(std::string(f.name) + " " + valueOf(st, f));
        }
    }
    shell::GameShell* sh = shell();
    out.screen = "the screen " + (sh ? sh->currentLabel() : std::string("none"));
    scene::SceneClip* s = scene();
    out.view = "the view " + (s ? std::string(s->shownView()) : std::string("none"));
    if (!s) {
        return out;
    }
    std::string list;
    for (DisplayObject* slot : s->inventory().held()) {
        list += (list.empty() ? "" : " ") + slot->name();
    }
    out.bar.push_back("the held list \"" + list + "\"");
    // A carried item follows the finger wherever it is.
    const DisplayObject* carried = st.draggingItem ? s->itemUse().carried() : nullptr;
    for (const rows::SlotRow& row : rows::slots()) {
        DisplayObject* slot = s->inventory().slot(row.name);
        if (!slot) {
            continue;
        }
        std::string look = std::string(row.name) + (slot->visible() ? " shown" : " hidden");
        if (engine::Clip* c = slot->asClip()) {
            look += " at frame " + std::to_string(c->currentFrame());
        }
        if (slot != carried) {
            look += " at " + number(slot->x()) + "," + number(slot->y());
        }
        out.bar.push_back(look);
    }
    out.bar.push_back("the bar's scroll " +
                      std::to_string(static_cast<int>(s->inventory().scrolling())));
    // What was typed into the view, before any lock has read it.
    typedText(*s, out.view);
    return out;
}

std::string Monkey::play(const Event& e) {
    exitTapped_ = false;
    backToPlatformAllowed_ = false;
    for (const std::string& cmd : e) {
        std::istringstream words(cmd);
        std::string verb;
        words >> verb;
        if (verb == "tap" || verb == "press" || verb == "swipe") {
            double x = 0, y = 0;
            if (words >> x >> y) {
                DisplayObject* exit = exitButton();
                DisplayObject* hit = h_.stage().targetAt({x, y});
                exitTapped_ = exitTapped_ || (hit && exit && hit->isInside(exit));
            }
        }
        if (cmd == "key back") {
            // Part of the rules' own Back handling: the platform acts only while the exit
            // dialog opened by Back waits, or while the walkthrough is flagged open.
            shell::GameShell* sh = shell();
            backToPlatformAllowed_ = sh && (sh->exitDialogFromBack() ||
                                            sh->pause().holds(shell::PauseReason::Walkthrough));
        }
        // What the player does while a dialog stands over the game leaves the game as it
        // was. Only the commands that take no time are held to that: while time passes, what
        // was under way before the dialog came goes on behind it.
        std::string dialog = takesNoTime(verb) ? dialogStanding() : "";
        std::optional<Snapshot> before;
        if (!dialog.empty()) {
            before = snapshot();
        }
        if (std::string why = driver_.execute(cmd); !why.empty()) {
            std::string refused = "the driver refused \"" + cmd;
            refused += "\": " + why;
            return refused;
        }
        h_.advance(0);
        answerNetwork();
        observeBar();
        const bool closed = h_.app().ended || h_.app().defaultBacks > 0;
        if (before && !closed) {
            Snapshot after = snapshot();
            std::string changed = differences(before->state, after.state);
            for (auto [was, is] : {std::pair{&before->screen, &after.screen},
                                   std::pair{&before->view, &after.view}}) {
                if (*was != *is) {
                    changed += (changed.empty() ? "" : ", ") + *was + " became " + *is;
                }
            }
            if (std::string bar = differences(before->bar, after.bar); !bar.empty()) {
                changed += (changed.empty() ? "" : ", ") + bar;
            } else if (before->bar.size() != after.bar.size()) {
                changed += (changed.empty() ? "" : ", ") + std::string("the bar changed");
            }
            if (!changed.empty()) {
                std::string behind = "behind " + dialog;
                behind += ", \"" + cmd + "\" changed the game: ";
                behind += changed;
                return behind;
            }
        }
        if (!frameFault_.empty() || closed) {
            // The finger leaves the app that closed.
            if (h_.stage().pointerIsDown()) {
                h_.release();
            }
            break;
        }
    }
    driverOut_.str("");
    return "";
}

void Monkey::watchFrame() {
    if (!frameFault_.empty()) {
        return;
    }
    const int64_t now = h_.stage().nowMs();
    scene::SceneClip* s = scene();
    if (s != watchedScene_.get()) {
        watchedScene_.reset(s);
        lockedSinceMs_.reset();
    }
    if (s && s->inputLocked()) {
        lockedSinceMs_ = lockedSinceMs_.value_or(now);
        if (now - *lockedSinceMs_ > kMaxLockMs) {
            frameFault_ = "the input lock has stayed on for " +
                          std::to_string(now - *lockedSinceMs_) + " ms (view \"" +
                          s->currentLabel() + "\")";
        }
    } else {
        lockedSinceMs_.reset();
    }
    // A finger that holds an item keeps the drag going; the flag must go once it lets go.
    if (game_->state().draggingItem && !h_.stage().pointerIsDown()) {
        dragFlagSinceMs_ = dragFlagSinceMs_.value_or(now);
        if (now - *dragFlagSinceMs_ > kMaxDragFlagMs) {
            frameFault_ = "IsClick has stayed set for " + std::to_string(now - *dragFlagSinceMs_) +
                          " ms after the finger let go";
        }
    } else {
        dragFlagSinceMs_.reset();
    }
    observeBar();
}

void Monkey::observeBar() {
    scene::SceneClip* s = scene();
    if (!s) {
        return;
    }
    ++tick_;
    std::set<std::string> held;
    for (DisplayObject* slot : s->inventory().held()) {
        held.insert(slot->name());
    }
    everHeld_.insert(held.begin(), held.end());
    if (s != observedScene_.get()) {
        observedScene_.reset(s);
        heldBefore_.clear();
    }
    // A press can open an inspection view whose rule turns the item into another at once
    // and returns, before any look sees the view: the candle into the light, once lit.
    const DisplayObject* pressed = s->itemUse().carried();
    if (pressed && heldBefore_.count(pressed->name()) && !held.count(pressed->name()) &&
        pressRowOf(pressed->name())) {
        for (const std::string& slot : held) {
            if (!heldBefore_.count(slot)) {
                turnedInto_[pressed->name()].insert(slot);
            }
        }
    }
    heldBefore_ = held;
    if (DisplayObject* bar = s->inventory().bar()) {
        for (const auto& slot : bar->children()) {
            if (slot->visible() && !slot->destroyed()) {
                lastDrawn_[slot->name()] = tick_;
            }
        }
    }
    const std::string view(s->shownView());
    lastShown_[view] = tick_;
    // What an item turned into while it was looked at: a box emptied into what it held, a
    // box opened into its open self, the candle into the light.
    if (!inspected_.empty()) {
        for (const std::string& slot : held) {
            if (!heldAtInspection_.count(slot)) {
                enteredInInspection_.insert(slot);
            }
        }
        if (view != inspected_) {
            for (const std::string& slot : heldAtInspection_) {
                const scene::PressRow* row = pressRowOf(slot);
                if (!held.count(slot) && row && row->opens == inspected_ &&
                    !enteredInInspection_.empty()) {
                    turnedInto_[slot] = enteredInInspection_;
                }
            }
            inspected_.clear();
        }
    }
    if (inspected_.empty() && scene::isInspectionView(view)) {
        inspected_ = view;
        heldAtInspection_ = held;
        enteredInInspection_.clear();
    }
}

const std::vector<Monkey::HiddenByRule>& Monkey::hiddenByRules() {
    using G = state::GameState;
    static const std::vector<HiddenByRule> rules{
        {.slot = "Abpaper1",
         .view = "f35",
         .reason = "the digit grid of \"f35\" hides the unfolded paper while the paper lies in "
                   "the grid; its down button shows it again on the way out, an upward swipe "
                   "leaves it hidden"},
        {.slot = "",
         .flag = &G::cardLockSolved,
         .reason = "the card and number lock, solved, hides the card holder and the jewel box "
                   "without taking them out of the bar, and its wait shows \"main\" from "
                   "wherever the player is, an inspection view too, without that view's close "
                   "rule; the exit door then ends the game"},
    };
    return rules;
}

bool Monkey::hiddenByRule(scene::SceneClip& s, const std::string& slot) const {
    for (const HiddenByRule& r : hiddenByRules()) {
        if (*r.slot && slot != r.slot) {
            continue;
        }
        if (r.flag && s.gameState().*r.flag) {
            return true;
        }
        if (r.view) {
            auto shown = lastShown_.find(r.view);
            auto drawn = lastDrawn_.find(slot);
            if (shown != lastShown_.end() &&
                (drawn == lastDrawn_.end() || shown->second > drawn->second)) {
                return true;
            }
        }
    }
    return false;
}

bool Monkey::accountedFor(scene::SceneClip& s, const std::string& slot,
                          std::set<std::string>& asked) const {
    if (!asked.insert(slot).second) {
        return false;
    }
    const state::GameState& st = s.gameState();
    auto heldOrAccounted = [&](const std::string& other) {
        return s.inventory().holds(other) || accountedFor(s, other, asked);
    };
    // Used on its target, each item of a set of three too.
    for (const scene::UseRow& r : scene::useTable()) {
        if (st.*r.flag && contains(r.items, slot)) {
            return true;
        }
    }
    // Taken out of the bar by a pickup: the box that held the thing picked up.
    for (const scene::PickupRow& p : scene::pickups()) {
        if (st.*p.flag && (contains(p.removes, slot) || contains(p.hidesAndRemoves, slot))) {
            return true;
        }
    }
    // Taken by a fixture as it opens.
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        state::Flag opened = f.trigger ? f.trigger : f.condition;
        if (f.removedOnOpening == slot && opened && st.*opened) {
            return true;
        }
    }
    if (const scene::PressRow* row = pressRowOf(slot)) {
        // Emptied: everything that lies in its inspection view was taken.
        bool holdsSomething = false;
        bool allTaken = true;
        for (const scene::PickupRow& p : scene::pickups()) {
            if (p.view == row->opens) {
                holdsSomething = true;
                allTaken = allTaken && st.*p.flag;
            }
        }
        if (holdsSomething && allTaken) {
            return true;
        }
        // A clue used up: the lock that needs what its inspection view shows is solved.
        if (const scene::ViewInfo* v = scene::view(row->opens); v && v->seen) {
            for (const rows::Step& step : rows::steps()) {
                if (st.*step.done && contains(step.needs, v->seen)) {
                    return true;
                }
            }
        }
        // One item in two states, either of which is held.
        if (row->slots.size() > 1 && !row->dragInstead) {
            for (std::string_view other : row->slots) {
                if (other != slot && heldOrAccounted(std::string(other))) {
                    return true;
                }
            }
        }
    }
    // Turned into what entered the bar while it was looked at.
    if (auto it = turnedInto_.find(slot); it != turnedInto_.end()) {
        for (const std::string& other : it->second) {
            if (heldOrAccounted(other)) {
                return true;
            }
        }
    }
    return false;
}

std::string Monkey::checkBar(scene::SceneClip& s) {
    const state::GameState& st = s.gameState();
    std::set<std::string> held;
    for (DisplayObject* slot : s.inventory().held()) {
        held.insert(slot->name());
    }
    for (const rows::SlotRow& row : rows::slots()) {
        DisplayObject* slot = s.inventory().slot(row.name);
        if (slot && slot->visible() && !held.count(std::string(row.name))) {
            return std::string(row.name) + " is drawn in the bar without being held";
        }
    }
    // The rest holds once the game is at rest: no run holds the input, no item is carried,
    // and no inspection view is shown, since closing one brings the bar up to date.
    if (s.inputLocked() || st.draggingItem || scene::isInspectionView(s.shownView())) {
        return "";
    }
    for (DisplayObject* slot : s.inventory().held()) {
        if (!slot->visible() && !hiddenByRule(s, slot->name())) {
            return slot->name() + " is held but stays hidden in view \"" +
                   std::string(s.shownView()) + "\"";
        }
    }
    // Every item put in the bar in this game: seen held, or taken by its pickup.
    std::set<std::string> entered = everHeld_;
    for (const scene::PickupRow& p : scene::pickups()) {
        if (st.*p.flag) {
            entered.insert(std::string(p.slot));
        }
    }
    for (const std::string& slot : entered) {
        std::set<std::string> asked;
        if (!held.count(slot) && !accountedFor(s, slot, asked)) {
            return slot + " was put in the bar and is neither held nor accounted for by a rule "
                          "(used on its target, taken out by a pickup or a fixture, emptied, "
                          "swapped for another, or its clue used)";
        }
    }
    return "";
}

std::string Monkey::checkInventory(scene::SceneClip& s) {
    std::vector<DisplayObject*> held = s.inventory().held();
    for (size_t i = 0; i < held.size(); ++i) {
        for (size_t j = i + 1; j < held.size(); ++j) {
            if (held[i] == held[j]) {
                return held[i]->name() + " is twice in the held list";
            }
        }
    }
    // The slot a drag still carries is off its cell until the drag ends.
    const DisplayObject* carried = s.gameState().draggingItem ? s.itemUse().carried() : nullptr;
    std::optional<double> offset;
    for (size_t i = 0; i < held.size(); ++i) {
        DisplayObject* slot = held[i];
        if (slot == carried) {
            continue;
        }
        const double cell = static_cast<double>(i + 1) * scene::Inventory::kCell;
        auto at = [&] {
            return slot->name() + " (held " + std::to_string(i + 1) + " of " +
                   std::to_string(held.size()) + ") is at " + std::to_string(slot->x()) + "," +
                   std::to_string(slot->y());
        };
        if (std::abs(slot->y() - scene::Inventory::kRow) > 1e-6) {
            return at() + ", off the bar's row";
        }
        double shift = slot->x() - cell;
        double steps = shift / scene::Inventory::kScrollStep;
        if (std::abs(steps - std::round(steps)) > 1e-6) {
            return at() + ", off the grid of the bar";
        }
        if (offset && std::abs(*offset - shift) > 1e-6) {
            return at() + ", not 100 px from its neighbours";
        }
        offset = shift;
        if (held.size() <= 4 && std::abs(shift) > 1e-6) {
            return at() + " although at most four items are held";
        }
    }
    return "";
}

std::string Monkey::checkFlags() {
    shell::GameShell* sh = shell();
    std::string screen = sh ? sh->currentLabel() : "";
    // Playing again starts a new game from cleared flags.
    if (lastScreen_ == shell::GameShell::Frames::kEnd && screen != lastScreen_) {
        forgetTheGame();
    }
    lastScreen_ = screen;
    for (const state::GameState::Field& f : state::GameState::fields()) {
        if (!onlySetDuringAGame(f)) {
            continue;
        }
        std::string name(f.name);
        bool on = game_->state().*std::get<state::Flag>(f.member);
        if (on) {
            if (flagsOn_.insert(name).second) {
                reach_.flagsSet.insert(name);
            }
        } else if (flagsOn_.count(name)) {
            return name + " was cleared during a game";
        }
    }
    return "";
}

std::string Monkey::checkInvariants() {
    if (!frameFault_.empty()) {
        return frameFault_;
    }
    engine::testkit::FakeApp& app = h_.app();
    if (app.ended) {
        if (!exitTapped_) {
            return "the app ended (exit code " + std::to_string(app.code) +
                   ") without a tap on the exit button";
        }
        if (app.code != 0) {
            return "the exit button ended the app with exit code " + std::to_string(app.code);
        }
    }
    if (app.defaultBacks > 0 && !backToPlatformAllowed_) {
        return "the Back key was handed to the platform while the game should have answered it";
    }
    if (scene::SceneClip* s = scene()) {
        if (std::string why = checkInventory(*s); !why.empty()) {
            return why;
        }
        if (std::string why = checkBar(*s); !why.empty()) {
            return why;
        }
    }
    return checkFlags();
}

std::string Monkey::where() {
    shell::GameShell* sh = shell();
    std::string out = sh ? sh->currentLabel() : "no shell";
    if (scene::SceneClip* s = scene()) {
        out += " " + s->currentLabel();
    }
    if (std::string dialog = dialogStanding(); !dialog.empty()) {
        out += ", under " + dialog;
    }
    if (sh && sh->pause().playPaused()) {
        out += ", paused";
    }
    return out;
}

void Monkey::noteReach() {
    if (shell::GameShell* sh = shell()) {
        reach_.screens.insert(sh->currentLabel());
    }
    if (scene::SceneClip* s = scene()) {
        reach_.views.insert(s->currentLabel());
        reach_.mostHeld = std::max(reach_.mostHeld, s->inventory().count());
    }
}

std::optional<Monkey::Failure> Monkey::run(int events) {
    for (int k = 0; k < events; ++k) {
        if (!startFault_.empty()) {
            break;
        }
        if (std::optional<Failure> f = oneEvent(nextEvent())) {
            return f;
        }
    }
    if (!startFault_.empty()) {
        return Failure{seed_,
                       from_ ? from_->name : "",
                       eventsPlayed_ + 1,
                       "the start " + (from_ ? from_->name : std::string()),
                       startFault_,
                       {history_.begin(), history_.end()}};
    }
    return std::nullopt;
}

std::optional<Monkey::Failure> Monkey::runEvent(const Event& commands) {
    return oneEvent(commands);
}

std::optional<Monkey::Failure> Monkey::oneEvent(const Event& e) {
    const int n = ++eventsPlayed_;
    std::string commands;
    for (const std::string& c : e) {
        commands += (commands.empty() ? "" : "; ") + c;
    }
    if (trace_) {
        *trace_ << "event " << n << " [" << where() << "]: " << commands << std::endl;
    }
    std::string why = play(e);
    if (why.empty()) {
        watchFrame();
        why = checkInvariants();
    }
    if (!why.empty()) {
        return Failure{seed_, from_ ? from_->name : "",          n, commands,
                       why,   {history_.begin(), history_.end()}};
    }
    noteReach();
    history_.push_back(commands);
    if (history_.size() > kHistory) {
        history_.pop_front();
    }
    if (h_.app().ended || h_.app().defaultBacks > 0) {
        // The phone closed the app; the player starts it again.
        startFault_ = startApp();
    }
    seedPanels();
    return std::nullopt;
}

std::vector<std::string> Monkey::allViews() {
    std::vector<std::string> out;
    for (const scene::ViewInfo& v : scene::views()) {
        out.emplace_back(v.label);
    }
    return out;
}

std::vector<std::string> Monkey::allFlags() {
    std::vector<std::string> out;
    for (const state::GameState::Field& f : state::GameState::fields()) {
        if (onlySetDuringAGame(f)) {
            out.emplace_back(f.name);
        }
    }
    return out;
}

std::string Monkey::screenFile(uint64_t seed, int event) {
    return "monkey-" + std::to_string(seed) + "-" + std::to_string(event) + ".png";
}

std::string Monkey::replayCommand(const Failure& f) {
    return "lockroom-driver --monkey " + std::to_string(f.seed) +
           (f.from.empty() ? "" : " --from " + f.from) + " --events " + std::to_string(f.event) +
           " --trace";
}

std::string Monkey::describe(const Failure& f) {
    std::string out = "monkey: seed " + std::to_string(f.seed) +
                      (f.from.empty() ? "" : " from " + f.from) + ", event " +
                      std::to_string(f.event) + ": " + f.commands + "\n  " + f.why + "\n";
    if (!f.before.empty()) {
        out += "  the events before it:\n";
        int n = f.event - static_cast<int>(f.before.size());
        for (const std::string& b : f.before) {
            out += "    " + std::to_string(n++) + ": " + b + "\n";
        }
    }
    return out;
}

} // namespace app
