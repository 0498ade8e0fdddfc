#pragma once

#include "platform/clip.h"
#include "state/game_state.h"

#include <string>

namespace room {

struct HingedFixture;

// A door, lid, flap or drawer of the room, played from its row: closed at frame 1, the
// opening run from "a2" to "a3" where its content is offered, the closing run from "a4"
// to "a5", and open again from "a5". Its state is the game state's, rebuilt on
// every showing. A puzzle lock that is also a fixture derives from it and sets itself up in
// `idle()`.
class HingedFixtureClip : public engine::Clip {
public:
    explicit HingedFixtureClip(const HingedFixture& row);

    const HingedFixture& row() const { return row_; }

protected:
    // Frame 1 while the fixture waits for what opens it; a puzzle sets itself up here.
    virtual void idle();
    // Plays the opening run, as a solved puzzle or the item use does.
    void open();

private:
    void closedAtFirst();
    void openingRun();
    void rest();
    void closingRun();
    void closedAgain();
    void arm(const std::string& target, const std::function<void()>& then);

    const HingedFixture& row_;
    std::string tag_; // "dN"
};

// The passive twin: the same pictures on another wall, the same state, no input, no
// sound; the twins of the fixtures that open by themselves carry that rule too.
class FixtureTwinClip : public engine::Clip {
public:
    explicit FixtureTwinClip(const HingedFixture& row);

private:
    bool startsByItself(state::GameState& st);

    const HingedFixture& row_;
};

} // namespace room
