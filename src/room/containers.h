#pragma once

#include "platform/clip.h"
#include "state/game_state.h"

namespace room {

struct Container;

// A container played from its row: rebuilt from the game state on frame 1 of every
// showing, opened by its run, a tap on its lid or an item dropped on it, and offering its
// content on the open frame. A twin only shows the content until it is taken.
class ContainerClip : public engine::Clip {
public:
    static constexpr const char* kLid = "mc";
    explicit ContainerClip(const Container& row);

private:
    void first();
    void opened();

    const Container& row_;
};

// The folded paper: the outer fold opens by itself, then the inner fold `g`; only the end
// of the inner fold counts as unfolded.
class FoldedPaper : public engine::Clip {
public:
    static constexpr const char* kClassName = "Symbol20copy10_944";
    static constexpr int kOpen = 12;
    static constexpr const char* kInnerFold = "g";
    FoldedPaper();
};

class InnerFold : public engine::Clip {
public:
    static constexpr const char* kClassName = "Symbol125copy2_946";
    static constexpr int kOpen = 12;
    InnerFold();
};

} // namespace room
