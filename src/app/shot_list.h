#pragma once

#include "platform/testing/harness.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace scene {
class SceneClip;
}
namespace shell {
class Game;
class GameShell;
} // namespace shell
namespace state {
struct GameState;
}

namespace app {

// Takes the pictures of lockroom-shots: the game on a harness, and a shot is the screen a
// moment later, as a PNG file.
class Shooter {
public:
    // What a shot does instead of writing a picture, for a walk that checks each moment;
    // it returns what went wrong, or "".
    using Look = std::function<std::string(const std::string& name)>;

    Shooter(engine::testkit::Harness& h, shell::Game& game, std::filesystem::path art,
            std::filesystem::path dir, Look look = {});

    void shoot(const std::string& name);

    engine::testkit::Harness& h;
    shell::GameShell& shell();
    scene::SceneClip& scene(); // the shell shows "game" while a shot needs it
    state::GameState& state();

    struct Taken {
        std::string name;
        std::filesystem::path file;
    };
    const std::vector<Taken>& taken() const { return taken_; }
    int failures() const { return failures_; }

private:
    shell::Game& game_;
    std::filesystem::path art_;
    std::filesystem::path dir_;
    Look look_;
    std::vector<Taken> taken_;
    int failures_ = 0;
};

// The shots in the order they are taken; each set starts from the state the one before
// left, and says where it starts from.
struct ShotSet {
    const char* about;
    void (*take)(Shooter& s);
};
const std::vector<ShotSet>& shotSets();

} // namespace app
