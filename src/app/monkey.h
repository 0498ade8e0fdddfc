#pragma once

#include "driver.h"
#include "monkey_starts.h"

#include "platform/handle.h"
#include "platform/library.h"
#include "platform/testing/harness.h"
#include "shell/game.h"
#include "state/game_state.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace scene {
class SceneClip;
}

namespace app {

// A seeded random player: it plays the whole app through the driver's commands, choosing
// what to touch by walking the display tree, and checks the game's invariants after every
// event. The same seed plays the same events.
class Monkey {
public:
    // How long the input lock and the drag flag may stay on, in game time.
    static constexpr int64_t kMaxLockMs = 5000;
    static constexpr int64_t kMaxDragFlagMs = 1000;
    static constexpr size_t kHistory = 12;

    using Event = std::vector<std::string>;

    struct Failure {
        uint64_t seed = 0;
        std::string from;     // the midway start, "" for the title
        int event = 0;        // from 1; a start that fails is the event after the last played
        std::string commands; // the event, as driver commands separated by "; "
        std::string why;
        std::vector<std::string> before; // the events before it, oldest first
    };

    struct Reach {
        std::set<std::string> views;   // labels of the scene clip shown after an event
        std::set<std::string> screens; // labels of the shell shown after an event
        size_t mostHeld = 0;
        int restarts = 0;
        std::set<std::string> flagsSet; // registry flags the events set (not the start)
    };

    // A held slot that the rules leave hidden, and why. It may stay hidden while `flag` is
    // set, or when `view` was shown after the slot was last drawn (a view that hides it and
    // that can be left without it being shown again).
    struct HiddenByRule {
        const char* slot; // "" for any slot
        state::Flag flag = nullptr;
        const char* view = nullptr;
        const char* reason = "";
    };
    static const std::vector<HiddenByRule>& hiddenByRules();

    // Plays on `harness`, whose HTTP port, when it is the harness's fake, the monkey answers
    // itself: a seeded choice of a reachable or an unreachable network. With `from`, each
    // start of the app plays that start's commands first, so the random play begins there.
    Monkey(engine::testkit::Harness& harness, engine::ClipLibrary& library, uint64_t seed,
           shell::Settings settings = {}, const MidwayStart* from = nullptr);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Plays `events` events; the first broken invariant ends the run and is returned.
    std::optional<Failure> run(int events);
    // Plays these commands as the next event, checked as every event is.
    std::optional<Failure> runEvent(const Event& commands);
    // Each event's commands are written here before they run, so that a crash names it.
    void traceTo(std::ostream* out) { trace_ = out; }
    const Reach& reach() const { return reach_; }

    // Every view of the room and every flag that the reach counts, by name.
    static std::vector<std::string> allViews();
    static std::vector<std::string> allFlags();

    static std::string describe(const Failure& f);
    // The driver's command line that plays a failing run up to its failure, with a trace.
    static std::string replayCommand(const Failure& f);
    // The name of the screen written at `event` of a run of `seed`.
    static std::string screenFile(uint64_t seed, int event);

private:
    // What the player sees of the game that a dialog must keep as it is.
    struct Snapshot {
        std::vector<std::string> state; // "name=value" of the registry, the hints left out
        std::string screen;
        std::string view;
        std::vector<std::string> bar; // the held list, each slot's place and look, the scroll
    };

    // "" when the app started, and the start played, else what went wrong.
    std::string startApp();
    void answerNetwork();
    void seedPanels();
    Event nextEvent();
    Event tapSomething();
    Event tapAnywhere();
    Event dragHeldItem();
    Event holdSomething();
    Event interruptedGesture();
    Event swipe();
    Event waitSome();
    Event typeSome();
    Event focusLostAWhile();
    std::optional<Failure> oneEvent(const Event& e);
    // "" when every command ran, else what the driver refused or what a dialog let through.
    std::string play(const Event& e);
    std::string checkInvariants();
    std::string checkInventory(scene::SceneClip& scene);
    std::string checkBar(scene::SceneClip& scene);
    std::string checkFlags();
    void watchFrame();
    // What the bar's checks remember: which slots were held, what each inspection turned
    // its item into, and when each slot was last drawn and each view last shown.
    void observeBar();
    void forgetTheGame();
    // Whether a slot out of the held list is accounted for by a rule of the room's tables.
    bool accountedFor(scene::SceneClip& s, const std::string& slot,
                      std::set<std::string>& asked) const;
    bool hiddenByRule(scene::SceneClip& s, const std::string& slot) const;
    // The dialog that stands over the game, or "" when none does.
    std::string dialogStanding();
    Snapshot snapshot();
    void noteReach();
    // The screen and the view shown, for the trace.
    std::string where();

    struct Target {
        engine::Point at;
        engine::DisplayObject* object;
    };
    std::vector<Target> inputTargets();
    const Target& pickTarget(const std::vector<Target>& targets);
    std::vector<engine::Point> dropPoints(scene::SceneClip& scene);
    // Paths of the held slots that a finger can press now.
    std::vector<std::string> pressableSlots(scene::SceneClip& scene);
    engine::Point dropPoint(scene::SceneClip& scene);
    engine::Point anyPoint();
    scene::SceneClip* scene();
    shell::GameShell* shell();
    engine::DisplayObject* exitButton();
    double uniform(double lo, double hi);
    int between(int lo, int hi);
    bool chance(double p);
    std::string point(engine::Point p) const;

    engine::testkit::Harness& h_;
    engine::ClipLibrary& library_;
    shell::Settings settings_;
    uint64_t seed_;
    const MidwayStart* from_;
    std::mt19937_64 rng_;
    bool networkUp_ = false;
    std::unique_ptr<shell::Game> game_;
    std::ostringstream driverOut_; // what the driver prints, which no one reads
    Driver driver_;
    std::ostream* trace_ = nullptr;
    std::string startFault_;
    int eventsPlayed_ = 0;

    // What the invariants remember between events and frames.
    engine::Handle<engine::DisplayObject> watchedScene_;
    engine::Handle<engine::DisplayObject> seededScene_;
    std::optional<int64_t> lockedSinceMs_;
    std::optional<int64_t> dragFlagSinceMs_;
    std::string frameFault_;
    std::set<std::string> flagsOn_;
    bool exitTapped_ = false;
    bool backToPlatformAllowed_ = false;
    std::string lastScreen_;
    // The bar in this game.
    std::set<std::string> everHeld_;
    std::map<std::string, std::set<std::string>> turnedInto_;
    engine::Handle<engine::DisplayObject> observedScene_;
    std::set<std::string> heldBefore_; // at the last look
    std::string inspected_;            // the inspection view being shown, "" for none
    std::set<std::string> heldAtInspection_;
    std::set<std::string> enteredInInspection_;
    uint64_t tick_ = 0;
    std::map<std::string, uint64_t> lastDrawn_;
    std::map<std::string, uint64_t> lastShown_;

    std::map<std::string, int> touched_; // taps per object path
    std::deque<std::string> history_;
    Reach reach_;
};

} // namespace app
