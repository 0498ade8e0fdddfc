#include "scene_layout.h"

#include "game_clock.h"
#include "help_menu.h"
#include "inventory.h"
#include "navigation.h"

#include "services/panels.h"

#include <stdexcept>
#include <string>

namespace scene {

const std::vector<FixedClip>& fixedLayout() {
    using N = Navigation;
    // clang-format off
    static const std::vector<FixedClip> rows{
        {"navigation", "LeftArrow", N::kLeftArrow, {8, 160}, true},
        {"navigation", "RightArrow", N::kRightArrow, {736, 160}, true},
        {"navigation", "DownArrow", N::kDownButton, kReturnButtonAt, true},
        {"clock", "ClockPlate", "", {330, 4}, false, true, false},
        {"bar", "RefMarker", Inventory::kPlaceMarker, {150, 400}, false, false},
        {"bar", "Empty", Inventory::kHiddenMarker, {}, false, false},
        {"bar", "InventoryBar", Inventory::kBar, {150, 400}},
        {"bar", "BarLeftArrow", Inventory::kLeftArrow, {160, 410}},
        {"bar", "BarRightArrow", Inventory::kRightArrow, {600, 410}},
        {"bar", "HelpButton", HelpMenu::kHelpButton, {28, 401}, false, false},
    };
    // clang-format on
    return rows;
}

const std::vector<PanelPlace>& panelPlaces() {
    using H = HelpMenu;
    static const std::vector<PanelPlace> rows{
        {H::kMenu, "HelpMenu", {0, 0}, {0, 0}},
        {H::kInstructionsPanel, "InstructionsPanel", {0, 0}, {0, -470}, 200},
        {H::kChooser, "CategoryChooser", {0, 0}, {0, 600}, 100},
        {H::kCatalogue, services::kCataloguePanelClass, {0, 0}, {0, -600}},
        {H::kWalkthroughPanel, services::kWalkthroughPanelClass, {0, 0}, {0, 0}},
        {H::kVideoLoader, "Empty", {0, 0}, {0, 0}},
    };
    return rows;
}

const PanelPlace& panelPlace(std::string_view name) {
    for (const PanelPlace& p : panelPlaces()) {
        if (p.name == name) {
            return p;
        }
    }
    throw std::logic_error("no panel " + std::string(name) + " in the scene's layout");
}

} // namespace scene
