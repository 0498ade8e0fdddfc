#pragma once

#include "driver.h"

#include "platform/handle.h"
#include "platform/library.h"
#include "platform/testing/harness.h"
#include "shell/game.h"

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

    struct Failure {
        uint64_t seed = 0;
        int event = 0;        // from 1
        std::string commands; // the event, as driver commands separated by "; "
        std::string why;
        std::vector<std::string> before; // the events before it, oldest first
    };

    struct Reach {
        std::set<std::string> views;   // labels of the scene clip shown
        std::set<std::string> screens; // labels of the shell shown
        size_t mostHeld = 0;
        int restarts = 0;
        std::set<std::string> flagsSet; // registry flags seen true
    };

    // Plays on `harness`, whose HTTP port, when it is the harness's fake, the monkey answers
    // itself: a seeded choice of a reachable or an unreachable network.
    Monkey(engine::testkit::Harness& harness, engine::ClipLibrary& library, uint64_t seed,
           shell::Settings settings = {});
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Plays `events` events; the first broken invariant ends the run and is returned.
    std::optional<Failure> run(int events);
    // Each event's commands are written here before they run, so that a crash names it.
    void traceTo(std::ostream* out) { trace_ = out; }
    const Reach& reach() const { return reach_; }

    static std::string describe(const Failure& f);
    // The name of the screen written at `event` of a run of `seed`.
    static std::string screenFile(uint64_t seed, int event);

private:
    using Event = std::vector<std::string>;

    void startApp();
    void answerNetwork();
    void seedPanels();
    Event nextEvent();
    Event tapSomething();
    Event tapAnywhere();
    Event dragHeldItem();
    Event holdSomething();
    Event swipe();
    Event waitSome();
    Event typeSome();
    Event focusLostAWhile();
    // "" when every command ran, else what the driver refused.
    std::string play(const Event& e);
    std::string checkInvariants();
    std::string checkInventory(scene::SceneClip& scene);
    std::string checkFlags();
    void watchFrame();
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
    scene::SceneClip* scene();
    engine::DisplayObject* exitButton();
    double uniform(double lo, double hi);
    int between(int lo, int hi);
    bool chance(double p);
    std::string point(engine::Point p) const;

    engine::testkit::Harness& h_;
    engine::ClipLibrary& library_;
    shell::Settings settings_;
    uint64_t seed_;
    std::mt19937_64 rng_;
    bool networkUp_ = false;
    std::unique_ptr<shell::Game> game_;
    std::ostringstream driverOut_; // what the driver prints, which no one reads
    Driver driver_;
    std::ostream* trace_ = nullptr;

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

    std::map<std::string, int> touched_; // taps per object path
    std::deque<std::string> history_;
    Reach reach_;
};

} // namespace app
