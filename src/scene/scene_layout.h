#pragma once

#include "platform/geometry.h"

#include <string_view>
#include <vector>

// Where the scene's own clips stand: what every view shows at the same place (the arrows,
// the clock, the bar and its arrows) and where the panels of the help menu stand shown and
// put away. The library writer places them from these rows and the scene moves the panels
// by them.
namespace scene {

struct FixedClip {
    std::string_view layer;
    std::string_view clipClass;
    std::string_view name; // "" for none
    engine::Point at;
    bool everyView = false; // on the frames of the views, not on the scene's first frame too
    bool visible = true;
    bool takesInput = true;
};
const std::vector<FixedClip>& fixedLayout();

struct PanelPlace {
    std::string_view name;
    std::string_view clipClass;
    engine::Point shown;
    engine::Point away; // where the library puts it
    int slideMs = 0;    // 0: it jumps
};
const std::vector<PanelPlace>& panelPlaces();
const PanelPlace& panelPlace(std::string_view name);

// The arrows to the walls beside, which the hotspots of a wall give way to.
inline constexpr engine::Rect kLeftArrowArea{8, 160, 56, 80};
inline constexpr engine::Rect kRightArrowArea{736, 160, 56, 80};
// The clock's text field, over its plate.
inline constexpr engine::Rect kClockText{340, 8, 120, 32};
// Where the down button and the return buttons stand, and the close button of an
// inspection view.
inline constexpr engine::Point kReturnButtonAt{360, 334};
inline constexpr engine::Point kCloseInspectionAt{730, 14};

} // namespace scene
