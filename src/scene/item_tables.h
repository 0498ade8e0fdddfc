#pragma once

#include "state/game_state.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

// The bar's items as rows: what a press does, where each item is used, the sets of three
// that open a fixture together, and how the bar is brought up to date when an inspection
// view closes.
namespace scene {

class SceneClip;

// What opening an inspection view does to the bar.
enum class OnOpen {
    HideSlot, // the item is looked at, not held in the bar meanwhile
    KeepSlot, // the cards stay in the bar to be placed in the holder
    KeyBox,   // the key hides the light, and itself once it is in its box
};

// What a press on a slot does: open its inspection view, start a drag, or nothing.
struct PressRow {
    std::vector<std::string_view> slots;
    std::string_view opens;
    std::function<bool(const SceneClip&)> dragInstead; // empty: never
    std::function<bool(const SceneClip&)> ignored;     // empty: never
    OnOpen onOpen = OnOpen::HideSlot;
};
const std::vector<PressRow>& pressTable();

// What the target of a use must show before the drop counts.
struct Precondition {
    enum class Kind { None, AtFrame1, AtLabel } kind = Kind::None;
    std::string_view clip = "door"; // path in the view
    std::string_view label;
};

// Where the target starts when a use is accepted: a frame or a label.
struct Start {
    std::string_view clip;
    int frame = 0;
    std::string_view label;
};

// Three items that open their fixture together, placed in any order.
enum class Set { None, Balls, Icons, Diamonds };
struct ItemSet {
    Set set;
    std::array<state::Flag, 3> placed;
    state::Flag complete;
    int waitMs; // after the third, before the fixture moves
    // Input is held from the third item on and held again as the fixture starts to move.
    bool holdsInput;
    bool playsOn; // the fixture plays its run from frame 2; else it only shows frame 2
};
const ItemSet& itemSet(Set set);

// Dropping an item from the bar on its target in the right view.
struct UseRow {
    std::string_view view;
    std::vector<std::string_view> items;
    Precondition pre;
    std::string_view dropArea;
    state::Flag flag;
    Start start;
    Set set = Set::None;
    // An item of the row that counts only at its first picture and stays held once used
    // (hidden): the light, whose later pictures are other uses.
    std::string_view keptHeld = "";
};
const std::vector<UseRow>& useTable();

// The bar brought up to date when an inspection view closes: by a rule of its own, or by
// hiding the inspected item's slot once what it held was taken.
struct CloseRow {
    std::string_view view;
    void (*refresh)(SceneClip&);
    state::Flag emptied = nullptr;
    std::string_view slot = "";
};
const std::vector<CloseRow>& closeTable();

// The slot rules that every game start and some closes run: the swaps of opened or read
// items, the cards on the card holder, the look of the light.
void refreshRedBoxSlots(SceneClip& s);
void refreshArrowBoxSlots(SceneClip& s);
void refreshFoldedPaperSlots(SceneClip& s);
void refreshCardHolderSlot(SceneClip& s);
void refreshLightSlot(SceneClip& s);

bool isInspectionView(std::string_view label);

} // namespace scene
