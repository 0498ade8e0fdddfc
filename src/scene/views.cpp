/*
 * Describes the room as data: a table of views with their kind, home, backdrop and special rules,
 * and the order of the four walls. view finds a row by its label, and wallLeftOf and wallRightOf
 * give the neighbours of a wall. SceneClip makes a frame script for each row, and sceneClasses
 * derives its frame count and labels from the same table, so a row added here reaches both.
 */
#include "views.h"

#include "scene_clip.h"

#include "state/game_state.h"

#include <array>

namespace scene {

using state::GameState;

namespace {
// The digit grid hides the unfolded paper while it is shown; the way out by the down
// button brings it back unless the grid has used it up.
void paperBackFromTheGrid(SceneClip& s) {
    const GameState& st = s.gameState();
    // Tested first, because the paper may still count as unfolded after the grid is solved. When
    // neither flag is set the slot is left as it is.
    if (st.digitGridSolved) {
        s.showSlot("Abpaper1", false);
    } else if (st.paperUnfolded) {
        s.showSlot("Abpaper1", true);
    }
}
} // namespace

// The home of a wall is the wall itself, and that of a close-up or a returning view is one of the
// four walls. An inspection has none, since it can be opened from different views. Only the
// returning views name a return button. Views may share a backdrop, as "f22", "f23", "f25" and
// "f26" do. Rows with field names set a later field and skip those between. Other code keeps
// pointers and references to the rows, so the table must stay unchanged once built.
const std::vector<ViewInfo>& views() {
    using K = ViewKind;
    // label, kind, home, backdrop, return button
    // clang-format off
    static const std::vector<ViewInfo> all{
        {"main", K::Wall, "main", "wall_main"},
        {"f1", K::Wall, "f1", "wall_f1"},
        {"f2", K::Wall, "f2", "wall_f2"},
        {"f3", K::Wall, "f3", "wall_f3"},
        {"f4", K::CloseUp, "main", "view_f4"},
        {"f5", K::Inspection, "", "view_inspect"},
        {"f6", K::CloseUp, "f2", "view_f6"},
        {"f7", K::Inspection, "", "view_inspect"},
        {"f8", K::CloseUp, "f1", "view_f8"},
        {"f9", K::Inspection, "", "view_inspect"},
        {"f10", K::CloseUp, "main", "view_f10"},
        {.label = "f11", .kind = K::CloseUp, .home = "main", .backdrop = "view_f11", .seen = &GameState::necklaceClueSeen},
        {"f12", K::CloseUp, "f3", "view_f12"},
        {"f13", K::Returning, "f1", "view_f13", "clbtn"},
        {"f14", K::CloseUp, "f3", "view_f14"},
        {"f15", K::CloseUp, "f3", "view_f15"},
        {"f16", K::CloseUp, "f1", "view_f16"},
        {"f17", K::Inspection, "", "view_inspect"},
        {"f18", K::CloseUp, "f3", "view_f18"},
        {"f19", K::CloseUp, "main", "view_f19"},
        {"f20", K::Inspection, "", "view_inspect"},
        {"f21", K::Inspection, "", "view_inspect"},
        {"f22", K::CloseUp, "f2", "view_f22"},
        {"f23", K::CloseUp, "f2", "view_f22"},
        {"f24", K::Inspection, "", "view_inspect"},
        {"f25", K::CloseUp, "f2", "view_f22"},
        {"f26", K::CloseUp, "f2", "view_f22"},
        {"f27", K::CloseUp, "f2", "view_f27"},
        {"f28", K::Inspection, "", "view_inspect"},
        {"f29", K::CloseUp, "f3", "view_f29"},
        {.label = "f30", .kind = K::Inspection, .home = "", .backdrop = "view_inspect", .seen = &GameState::arrowClueSeen},
        {"f31", K::CloseUp, "f2", "view_f31"},
        {"f32", K::CloseUp, "f2", "view_f31"},
        {"f33", K::CloseUp, "f1", "view_f33"},
        {"f34", K::Inspection, "", "view_inspect"},
        {.label = "f35", .kind = K::CloseUp, .home = "f3", .backdrop = "view_f35",
         .leavingByDownButton = paperBackFromTheGrid},
        {"f36", K::CloseUp, "f2", "view_f36"},
        {"f38", K::CloseUp, "f2", "view_f38"},
        {"f39", K::Inspection, "", "view_inspect"},
        {"f40", K::CloseUp, "f3", "view_f40"},
        {"f41", K::CloseUp, "main", "view_f41"},
        {"f42", K::CloseUp, "f1", "view_f42"},
        {"f43", K::CloseUp, "f2", "view_f43"},
        {"f44", K::Returning, "f3", "view_f44", "cbtn"},
        {"f45", K::CloseUp, "f3", "view_f44"},
        {"f46", K::CloseUp, "f1", "view_f46"},
        {"f47", K::Inspection, "", "view_inspect"},
        {"f48", K::Inspection, "", "view_inspect"},
        {"f49", K::Returning, "main", "view_f49", "gbtn"},
        {"f50", K::Inspection, "", "view_inspect"},
        {.label = "f51", .kind = K::Inspection, .home = "", .backdrop = "view_inspect", .seen = &GameState::wheelClueSeen},
    };
    // clang-format on
    return all;
}

const ViewInfo* view(std::string_view label) {
    for (const ViewInfo& v : views()) {
        if (v.label == label) {
            return &v;
        }
    }
    // Labels are compared whole, and a label without a row, such as "f37", ends here. Callers must
    // check for nullptr.
    return nullptr;
}

namespace {
// From left to right. The row is open at both ends, so the walls do not form a ring.
constexpr std::array<std::string_view, 4> kWalls{"main", "f1", "f2", "f3"};
}

std::string_view wallLeftOf(std::string_view wall) {
    // Starts at 1 because the first wall has no left neighbour: "f2" is found at 2 and gives "f1",
    // while "main" is never compared and gives "". A label that is no wall gives "" too.
    for (size_t i = 1; i < kWalls.size(); ++i) {
        if (kWalls[i] == wall) {
            return kWalls[i - 1];
        }
    }
    return "";
}

std::string_view wallRightOf(std::string_view wall) {
    // Stops one short of the end, so i + 1 stays inside the array: "main" gives "f1", and "f3",
    // the last wall, gives "".
    for (size_t i = 0; i + 1 < kWalls.size(); ++i) {
        if (kWalls[i] == wall) {
            return kWalls[i + 1];
        }
    }
    return "";
}

} // namespace scene
