#include "views.h"

#include "scene_clip.h"

#include "state/my_var.h"

#include <array>

namespace scene {

using state::MyVar;

namespace {
// The digit grid hides the unfolded paper while it is shown; the way out by the down
// button brings it back unless the grid has used it up.
void paperBackFromTheGrid(SceneClip& s) {
    if (engine::DisplayObject* paper = s.inventory().slot("Abpaper1")) {
        if (MyVar::number6257) {
            paper->setVisible(false);
        } else if (MyVar::gg) {
            paper->setVisible(true);
        }
    }
}
} // namespace

const std::vector<ViewInfo>& views() {
    using K = ViewKind;
    // label, kind, home, backdrop; return button, clue seen, leaving by the down button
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
        {"f11", K::CloseUp, "main", "view_f11", "", &MyVar::necklaceknow},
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
        {"f30", K::Inspection, "", "view_inspect", "", &MyVar::arrowknow},
        {"f31", K::CloseUp, "f2", "view_f31"},
        {"f32", K::CloseUp, "f2", "view_f31"},
        {"f33", K::CloseUp, "f1", "view_f33"},
        {"f34", K::Inspection, "", "view_inspect"},
        {"f35", K::CloseUp, "f3", "view_f35", "", nullptr, paperBackFromTheGrid},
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
        {"f51", K::Inspection, "", "view_inspect", "", &MyVar::paper2469know},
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
    return nullptr;
}

namespace {
constexpr std::array<std::string_view, 4> kWalls{"main", "f1", "f2", "f3"};
}

std::string_view wallLeftOf(std::string_view wall) {
    for (size_t i = 1; i < kWalls.size(); ++i) {
        if (kWalls[i] == wall) {
            return kWalls[i - 1];
        }
    }
    return "";
}

std::string_view wallRightOf(std::string_view wall) {
    for (size_t i = 0; i + 1 < kWalls.size(); ++i) {
        if (kWalls[i] == wall) {
            return kWalls[i + 1];
        }
    }
    return "";
}

} // namespace scene
