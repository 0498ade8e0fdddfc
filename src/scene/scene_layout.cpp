/*
 * Holds the places of the scene's fixed clips and of the help menu's panels in two tables, each
 * built on first use and kept for the whole run. Instance names come from the constants of
 * Navigation, Inventory and HelpMenu, so a name is changed in one place. panelPlace finds the row
 * of one panel.
 */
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
        {.layer = "navigation", .clipClass = "LeftArrow", .name = N::kLeftArrow, .at = {kLeftArrowArea.x, kLeftArrowArea.y}, .everyView = true},
        {.layer = "navigation", .clipClass = "RightArrow", .name = N::kRightArrow, .at = {kRightArrowArea.x, kRightArrowArea.y}, .everyView = true},
        {.layer = "navigation", .clipClass = "DownArrow", .name = N::kDownButton, .at = kReturnButtonAt, .everyView = true},
        {.layer = "clock", .clipClass = "ClockPlate", .at = {330, 4}, .takesInput = false},
        {.layer = "bar", .clipClass = "RefMarker", .name = Inventory::kPlaceMarker, .at = {150, 400}, .visible = false},
        {.layer = "bar", .clipClass = "Empty", .name = Inventory::kHiddenMarker, .visible = false},
        {.layer = "bar", .clipClass = "InventoryBar", .name = Inventory::kBar, .at = {150, 400}},
        {.layer = "bar", .clipClass = "BarLeftArrow", .name = Inventory::kLeftArrow, .at = {160, 410}},
        {.layer = "bar", .clipClass = "BarRightArrow", .name = Inventory::kRightArrow, .at = {600, 410}},
        {.layer = "bar", .clipClass = "HelpButton", .name = HelpMenu::kHelpButton, .at = {28, 401}, .visible = false},
    };
    // clang-format on
    return rows;
}

const std::vector<PanelPlace>& panelPlaces() {
    using H = HelpMenu;
    // A panel whose two places are equal does not move. The instructions come from y -470 to 0 in
    // 200 ms and the chooser from 600 to 0 in 100 ms, while the catalogue has no slide time and
    // jumps from -600.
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
    // An unknown name is a mistake in the program, not a state of play, so it throws. Callers get
    // a reference and need no null check.
    throw std::logic_error("no panel " + std::string(name) + " in the scene's layout");
}

} // namespace scene
