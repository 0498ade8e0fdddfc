#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DisplayObject;
}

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

enum class FollowUp { None, Balls, Icons, Diamonds };

// Dropping an item from the bar on its target in the right view.
struct UseRow {
    std::string_view view;
    std::vector<std::string_view> items;
    Precondition pre;
    std::string_view dropArea;
    bool* flag;
    Start start;
    FollowUp followUp = FollowUp::None;
    // An item of the row that counts only at its first picture and stays held once used
    // (hidden): the light, whose later pictures are other uses.
    std::string_view keptHeld = "";
};
const std::vector<UseRow>& useTable();

// The bar brought up to date when an inspection view closes.
struct CloseRow {
    std::string_view view;
    std::function<void(SceneClip&)> refresh;
};
const std::vector<CloseRow>& closeTable();

// The slot refresh rules: swaps of opened or read items, the card holder, the light.
void visfun(SceneClip& s);
void visfun1(SceneClip& s);
void visfun2(SceneClip& s);
void visfun4(SceneClip& s);
void visfun5(SceneClip& s);

bool isInspectionView(std::string_view label);

} // namespace scene
