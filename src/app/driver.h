#pragma once

#include "platform/testing/harness.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace app {

// Plays a script of commands against the game on a virtual clock, one command a line,
// printing a line for each; stops at the first command or expectation that fails.
class Driver {
public:
    using Shoot = std::function<bool(const std::string& file)>;

    Driver(engine::testkit::Harness& harness, std::ostream& out, Shoot shoot);

    // Writes a picture after every command into this folder.
    void shotsAfterEachCommand(std::string dir) { shotsDir_ = std::move(dir); }
    // Returns 0 when every command passed, 1 at the first failure.
    int run(std::istream& script);
    // One command; "" when it passed, else what went wrong.
    std::string execute(const std::string& line);

private:
    std::string expect(const std::vector<std::string>& words, const std::string& rest);
    std::string resolve(const std::string& path, engine::DisplayObject*& out);

    engine::testkit::Harness& h_;
    std::ostream& out_;
    Shoot shoot_;
    std::string shotsDir_;
    int shotCount_ = 0;
};

} // namespace app
