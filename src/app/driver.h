#pragma once

#include "platform/testing/harness.h"

namespace state {
struct GameState;
}

#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace app {

// Plays a script of commands against the game on a virtual clock, one command a line,
// printing a line for each; stops at the first command or expectation that fails.
class Driver {
public:
    using Shoot = std::function<bool(const std::string& file)>;

    // Limits on what a script may ask for, so that a typo cannot stall a run for good.
    static constexpr int64_t kMaxWaitMs = 3600000;
    static constexpr int64_t kDefaultUntilMs = 5000;
    static constexpr int64_t kDefaultNetMs = 20000;
    static constexpr int64_t kMaxNetMs = 60000;
    static constexpr double kMaxStageSide = 8192;

    Driver(engine::testkit::Harness& harness, std::ostream& out, Shoot shoot);

    // Writes a picture after every command into this folder.
    void shotsAfterEachCommand(std::string dir) { shotsDir_ = std::move(dir); }
    // Returns 0 when every command passed, 1 at the first failure.
    int run(std::istream& script);
    // One command; "" when it passed, else what went wrong. What the command prints (a
    // dump) waits for takeReport().
    std::string execute(const std::string& line);
    std::string takeReport() { return std::exchange(report_, {}); }

private:
    using Words = std::vector<std::string>;
    std::string pointer(const Words& w);
    std::string wait(const Words& w);
    std::string waitUntil(const Words& w);
    std::string waitNet(const Words& w);
    std::string resize(const Words& w);
    std::string dump(const Words& w);
    // "" when the condition (the words after "expect") holds, else what is found instead.
    std::string check(const Words& w, const std::string& line);
    std::string checkField(const std::string& name, const std::string& want);
    // The held list of the bar, in the order the slots were added.
    std::string checkHeld(const Words& w);
    std::string setFlag(const Words& w);
    std::string resolve(const std::string& path, engine::DisplayObject*& out);
    // The state of the game on the stage, or nullptr.
    state::GameState* gameState();

    engine::testkit::Harness& h_;
    std::ostream& out_;
    Shoot shoot_;
    std::string shotsDir_;
    std::string report_;
    int shotCount_ = 0;
};

} // namespace app
