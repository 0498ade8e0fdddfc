#pragma once

#include "platform/testing/harness.h"

#include <filesystem>
#include <functional>
#include <optional>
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

// A part of a shot: the picture taken as `shot`, cut to `area` (the design's space,
// 800 x 480, whatever size the stage is drawn at).
struct Crop {
    std::string shot;
    engine::Rect area;
};

// One thing that is drawn twice (on its wall and up close, in the bar and where it lay),
// for the pairs sheet, which puts the two side by side.
struct Pair {
    std::string label;
    Crop first;
    Crop second;
};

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
    void pair(std::string label, Crop first, Crop second);
    // Where the object at this path stands on the stage now, in the design's space; none
    // when there is no such object or it draws nothing.
    std::optional<engine::Rect> designBounds(const std::string& path);
    std::optional<engine::Rect> designBounds(const engine::DisplayObject* object);

    engine::testkit::Harness& h;
    shell::GameShell& shell();
    scene::SceneClip& scene(); // the shell shows "game" while a shot needs it
    state::GameState& state();

    struct Taken {
        std::string name;
        std::filesystem::path file;
    };
    const std::vector<Taken>& taken() const { return taken_; }
    const std::vector<Pair>& pairs() const { return pairs_; }
    int failures() const { return failures_; }

private:
    shell::Game& game_;
    std::filesystem::path art_;
    std::filesystem::path dir_;
    Look look_;
    std::vector<Taken> taken_;
    std::vector<Pair> pairs_;
    int failures_ = 0;
};

// The shots in the order they are taken; each set starts from the state the one before
// left, and says where it starts from.
struct ShotSet {
    const char* about;
    void (*take)(Shooter& s);
};
const std::vector<ShotSet>& shotSets();

// The pairs: every object of the walls beside its close-up, each fixture's twin beside the
// fixture, every item of the bar beside the object it was picked up as and the view it
// opens, fresh and in the states where they change. Taken on a stage twice the design's
// size, so that the small pictures of the walls can be seen as a player's screen shows them.
void takePairs(Shooter& s);

} // namespace app
