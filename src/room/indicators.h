#pragma once

#include "platform/clip.h"
#include "state/game_state.h"

namespace room {

struct Socket;

// The small clips that show on every showing of their view what the game state says was
// done: each applies its rule on its frame 1, because a view makes its clips afresh.

// Frame 2 while its flag is set: the switch on the wall, the key holder's cover slid away.
class TwoState : public engine::Clip {
public:
    explicit TwoState(state::Flag flag);

private:
    state::Flag flag_;
};

// A picture of an object that is gone once the object was taken.
class HideWhenTaken : public engine::Clip {
public:
    explicit HideWhenTaken(state::Flag flag);

private:
    state::Flag flag_;
};

// Visible exactly while its flag is set.
class ShowWhenFlag : public engine::Clip {
public:
    explicit ShowWhenFlag(state::Flag flag);

private:
    state::Flag flag_;
};

// A socket: played from frame 2 by the item use when its item lands, the placing run
// blocks input (unless the row says not) and stops on "a3"; later showings go straight
// to "a3".
class SocketClip : public engine::Clip {
public:
    explicit SocketClip(const Socket& row);

private:
    const Socket& row_;
};

// The socket's twin in another view: "a3" while the item is placed.
class SocketTwin : public engine::Clip {
public:
    explicit SocketTwin(state::Flag flag);

private:
    state::Flag flag_;
};

// One twin for a set of three: its children `d1`, `d2`, `d3` are visible exactly while
// their flags are set.
class TripleSocketTwin : public engine::Clip {
public:
    TripleSocketTwin(state::Flag d1, state::Flag d2, state::Flag d3);

private:
    state::Flag flags_[3];
};

// A clip without scripts that stays on the frame it is shown at (the slots of the bar).
class Still : public engine::Clip {
public:
    Still() { stop(); }
};

} // namespace room
