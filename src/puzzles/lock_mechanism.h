#pragma once

#include "platform/clip.h"
#include "platform/events.h"
#include "platform/handle.h"
#include "state/game_state.h"

#include <functional>
#include <string_view>
#include <vector>

namespace services {
class SceneServices;
}

namespace puzzles {

// Who keeps the wait between the solution and the opening. The lock's wait ends with its
// view: a player who leaves first is pulled nowhere, and the lock's next showing finds it
// solved. The scene's wait goes on wherever the player is.
enum class WaitOwner { Lock, Scene };

// Whether all input of the game is held from the solution on. What the lock opens gives
// it back (a fixture's opening run, the next view, the lock's own end).
enum class InputAtSolution { Free, Held };

// When the solved flag is set: at the solution, or only once the wait is over, so that
// nothing that reads the flag acts while the lock still waits.
enum class FlagSetAt { Solution, Opening };

// How one lock goes from solved to open.
struct SolvedRule {
    state::Flag flag;
    int waitMs;
    WaitOwner waitOwner;
    InputAtSolution input;
    FlagSetAt flagSetAt = FlagSetAt::Solution;
};

// The part every puzzle lock has in common, held by the lock: its controls, armed with the
// lock as their owner, and the one way from a solution to the opening.
class LockMechanism {
public:
    // The listener id of every armed control.
    static constexpr const char* kControlListener = "lockControl";

    explicit LockMechanism(engine::Clip& lock) : lock_(lock) {}
    LockMechanism(const LockMechanism&) = delete;
    LockMechanism& operator=(const LockMechanism&) = delete;

    // Arms the control `name` of the lock: `handler` runs with the control on each `event`
    // until the lock is solved. Tap and press controls show as buttons. Returns the control,
    // or nullptr when the lock has none of that name.
    template <class Control = engine::Clip>
    Control* arm(std::string_view name, engine::EventType event,
                 std::function<void(Control&)> handler) {
        auto* control = lock_.childAs<Control>(name);
        if (!control) {
            return nullptr;
        }
        engine::Handle<Control> armed(control);
        listen(*control, event, [armed, handler = std::move(handler)] {
            if (Control* c = armed.get()) {
                handler(*c);
            }
        });
        return control;
    }

    // Solves the lock once a showing: detaches the controls, sets the flag, holds input as
    // the rule says, and after the wait runs `open`. A second call does nothing and returns
    // false. `open` of a scene's wait must not reach the lock but through a handle: the lock
    // may be gone by then.
    bool solve(const SolvedRule& rule, std::function<void(services::SceneServices&)> open);
    bool solved() const { return solved_; }

private:
    struct ArmedControl {
        engine::Handle<engine::DisplayObject> control;
        engine::EventType event;
    };

    void listen(engine::DisplayObject& control, engine::EventType event, std::function<void()> fn);
    void detachControls();

    engine::Clip& lock_;
    std::vector<ArmedControl> armed_;
    bool solved_ = false;
};

} // namespace puzzles
