#include "monkey.h"

#include "tap_targets.h"

#include "extras/catalogue_panel.h"
#include "platform/find.h"
#include "platform/stage.h"
#include "scene/scene_clip.h"
#include "shell/app_root.h"
#include "shell/game_shell.h"
#include "shell/settings.h"
#include "state/game_state.h"

#include <algorithm>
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
        xml += std::string("<") + c + ">";
        for (int k = 0; k < 12; ++k, ++id) {
            std::string n = std::to_string(id);
            xml += "<data><game_name>Game " + n + "</game_name><icon>http://icons.invalid/" + n +
                   ".png</icon><goole_play_link>https://store.invalid/" + n +
                   "</goole_play_link><id>" + n + "</id></data>";
        }
        xml += std::string("</") + c + ">";
    }
    return xml + "</games>";
}

const char* const kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

} // namespace

Monkey::Monkey(engine::testkit::Harness& harness, engine::ClipLibrary& library, uint64_t seed,
               shell::Settings settings)
    : h_(harness), library_(library), settings_(std::move(settings)), seed_(seed), rng_(seed),
      driver_(harness, driverOut_, nullptr) {
    networkUp_ = chance(0.5);
    h_.stage().addListener(EventType::EnterFrame, "monkeyWatch",
                           [this](engine::Event&) { watchFrame(); });
    startApp();
}

Monkey::~Monkey() {
    h_.stage().removeListener(EventType::EnterFrame, "monkeyWatch");
    game_.reset();
    h_.advance(0);
}

void Monkey::startApp() {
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
    flagsOn_.clear();
    lastScreen_.clear();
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

scene::SceneClip* Monkey::scene() {
    shell::AppRoot* root = game_ ? game_->root() : nullptr;
    shell::GameShell* shell = root ? root->gameShell() : nullptr;
    auto* s = shell ? shell->childAs<scene::SceneClip>(shell::GameShell::Names::kScene) : nullptr;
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
    return {"tap " + point({std::floor(uniform(0, h_.stage().stageWidth())),
                            std::floor(uniform(0, h_.stage().stageHeight()))})};
}

Monkey::Event Monkey::dragHeldItem() {
    scene::SceneClip* s = scene();
    if (!s) {
        return tapSomething();
    }
    std::vector<std::string> paths;
    for (DisplayObject* slot : s->inventory().held()) {
        std::string path = engine::pathOf(*slot, h_.root());
        if (h_.blockedReason(path).empty()) {
            paths.push_back(path);
        }
    }
    if (paths.empty()) {
        return tapSomething();
    }
    const std::string& path = paths[static_cast<size_t>(between(0, int(paths.size()) - 1))];
    std::vector<Point> drops = dropPoints(*s);
    Point to{std::floor(uniform(0, h_.stage().stageWidth())),
             std::floor(uniform(0, h_.stage().stageHeight()))};
    if (!drops.empty() && chance(0.7)) {
        to = drops[static_cast<size_t>(between(0, int(drops.size()) - 1))];
    }
    return {"drag " + path + " " + point(to), "wait " + std::to_string(between(0, 50))};
}

Monkey::Event Monkey::holdSomething() {
    std::vector<Target> targets = inputTargets();
    Point p = targets.empty() ? Point{std::floor(uniform(0, h_.stage().stageWidth())),
                                      std::floor(uniform(0, h_.stage().stageHeight()))}
                              : pickTarget(targets).at;
    Event e{"press " + point(p), "wait " + std::to_string(between(30, 2500))};
    if (chance(0.3)) {
        e.push_back("move " + point({std::floor(uniform(0, h_.stage().stageWidth())),
                                     std::floor(uniform(0, h_.stage().stageHeight()))}));
    }
    e.push_back("release");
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
        {42, &Monkey::tapSomething},
        {48, &Monkey::tapAnywhere},
        {62, &Monkey::dragHeldItem},
        {68, &Monkey::holdSomething},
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
            shell::AppRoot* root = game_->root();
            shell::GameShell* shell = root ? root->gameShell() : nullptr;
            backToPlatformAllowed_ =
                shell && (shell->exitDialogFromBack() ||
                          shell->pause().holds(shell::PauseReason::Walkthrough));
        }
        if (std::string why = driver_.execute(cmd); !why.empty()) {
            return "the driver refused \"" + cmd + "\": " + why;
        }
        h_.advance(0);
        answerNetwork();
        if (!frameFault_.empty() || h_.app().ended || h_.app().defaultBacks > 0) {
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
    shell::AppRoot* root = game_->root();
    shell::GameShell* shell = root ? root->gameShell() : nullptr;
    std::string screen = shell ? shell->currentLabel() : "";
    // Playing again starts a new game from cleared flags.
    if (lastScreen_ == shell::GameShell::Frames::kEnd && screen != lastScreen_) {
        flagsOn_.clear();
    }
    lastScreen_ = screen;
    for (const state::GameState::Field& f : state::GameState::fields()) {
        if (!onlySetDuringAGame(f)) {
            continue;
        }
        std::string name(f.name);
        bool on = game_->state().*std::get<state::Flag>(f.member);
        if (on) {
            flagsOn_.insert(name);
            reach_.flagsSet.insert(name);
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
    }
    return checkFlags();
}

std::string Monkey::where() {
    shell::AppRoot* root = game_->root();
    shell::GameShell* shell = root ? root->gameShell() : nullptr;
    std::string out = shell ? shell->currentLabel() : "no shell";
    if (scene::SceneClip* s = scene()) {
        out += " " + s->currentLabel();
    }
    return out;
}

void Monkey::noteReach() {
    shell::AppRoot* root = game_->root();
    shell::GameShell* shell = root ? root->gameShell() : nullptr;
    if (shell) {
        reach_.screens.insert(shell->currentLabel());
    }
    if (scene::SceneClip* s = scene()) {
        reach_.views.insert(s->currentLabel());
        reach_.mostHeld = std::max(reach_.mostHeld, s->inventory().count());
    }
}

std::optional<Monkey::Failure> Monkey::run(int events) {
    for (int n = 1; n <= events; ++n) {
        Event e = nextEvent();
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
            Failure f{seed_, n, commands, why, {history_.begin(), history_.end()}};
            return f;
        }
        noteReach();
        history_.push_back(commands);
        if (history_.size() > kHistory) {
            history_.pop_front();
        }
        if (h_.app().ended || h_.app().defaultBacks > 0) {
            // The phone closed the app; the player starts it again.
            startApp();
        }
        seedPanels();
    }
    return std::nullopt;
}

std::string Monkey::screenFile(uint64_t seed, int event) {
    return "monkey-" + std::to_string(seed) + "-" + std::to_string(event) + ".png";
}

std::string Monkey::describe(const Failure& f) {
    std::string out = "monkey: seed " + std::to_string(f.seed) + ", event " +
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
