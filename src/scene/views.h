#pragma once

#include "state/game_state.h"

#include <string_view>
#include <vector>

namespace scene {

class SceneClip;

enum class ViewKind {
    Wall,       // one of the four walls
    CloseUp,    // a detail of a wall, left by the down button or an upward swipe
    Returning,  // a close-up with a return button of its own instead of the down button
    Inspection, // the close look at an inventory item, left by its close button
};

struct ViewInfo {
    std::string_view label;
    ViewKind kind;
    std::string_view home; // wall the down button, the return button or an upward swipe leads to
    std::string_view backdrop;          // the picture behind everything of the view
    std::string_view returnButton = ""; // of a Returning view: "clbtn", "cbtn", "gbtn"
    state::Flag seen = nullptr;         // a clue, known once the view was shown
    void (*leavingByDownButton)(SceneClip&) = nullptr;
};

// Every view of the room, walls first, in the order of the scene's frames.
const std::vector<ViewInfo>& views();
const ViewInfo* view(std::string_view label);

// The walls in a line, without wrapping: main - f1 - f2 - f3.
std::string_view wallLeftOf(std::string_view wall);  // "" at the left end
std::string_view wallRightOf(std::string_view wall); // "" at the right end

} // namespace scene
