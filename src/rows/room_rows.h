#pragma once

#include "platform/geometry.h"
#include "state/game_state.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Clip;
}

// The room as data: what stands on the walls, what lies loose in the close-ups, the items
// of the bar, and the words the room's other rows are written in. The game's clips read
// these rows, the library writer draws the scene's clip classes from the same rows, and what
// each game class needs of the library is derived from them: a fact of the room is written
// down once. Rows name the game state's flags by pointer to member.
namespace rows {

// The least a control measures each way, on the 800 x 480 design: what a fingertip covers.
// A control may be larger to the finger than to the eye; no two share any of the screen.
inline constexpr double kFingertip = 44;

// How a wall shows an object that changes with the game.
enum class Indicator {
    None,          // plain art
    HideWhenTaken, // gone once `flag` is set
    TwoState,      // its second picture, `<art>_on`, while `flag` is set
};

// A thing on a wall: its picture `wall_<wall>_<object>`, the hotspot over it and the
// close-up that the hotspot opens.
struct WallObject {
    std::string_view wall;
    std::string_view object;
    engine::Rect area;        // where it stands; the hotspot covers the same rectangle
    std::string_view hotspot; // instance name, e.g. "m1"; "" for none
    std::string_view opens;
    state::Flag guard = nullptr; // while set, the hotspot does nothing; none: always open
    // A clip class of its own, for an object that changes with the game ("" for none).
    std::string_view clipClass = "";
    Indicator indicator = Indicator::None;
    state::Flag flag = nullptr;
};
const std::vector<WallObject>& wallObjects();

// An object lying loose in a close-up and offered by a plain holder clip. The pickup
// table names its view, its holder class ("" : the scene itself) and how it is taken.
struct LooseObject {
    std::string_view object;
    std::string_view picture;
    engine::Point centre;
    double size;
    std::string_view container = ""; // clip class that wraps the holder, if any
};
const std::vector<LooseObject>& looseObjects();

// A picture inside a slot clip: the card holder's cards, what an opened box holds.
struct SlotPart {
    std::string_view name;
    std::string_view picture;
    int frame; // the slot's frame it stands on; 0: every frame
    engine::Point at;
    double size;
};

// An item's slot clip in the bar `Slot<name>`: one frame per picture.
struct SlotRow {
    std::string_view name;
    std::vector<std::string_view> pictures; // empty: the one picture item_<name in lower case>
    std::vector<SlotPart> parts = {};
};
// Every item of the game, in the order of the bar's children.
const std::vector<SlotRow>& slots();
const SlotRow* slot(std::string_view name);

// A clip of the room drawn from a row: its frames and labels, and layers of items (pictures,
// instances of other clips, tap areas, text fields), each standing on some frames and
// moving by keyframes. The exit door swinging open, the wall switch, the card holder.
struct Keyframe {
    int frame;
    std::optional<double> scaleX = {};
    std::optional<double> scaleY = {};
    std::optional<double> x = {};
    std::optional<double> y = {};
    std::optional<double> alpha = {};
    std::optional<double> rotation = {}; // degrees, clockwise
};

struct Item {
    enum class Kind { Art, Clip, Text };
    Kind kind;
    std::string_view name;   // instance name, "" for none
    std::string_view source; // art id, or clip class
    std::string_view frames; // "" every frame, "2", "1-18"
    engine::Point at = {};
    engine::Point scale = {1, 1};
    std::optional<engine::Point> size = {}; // of a picture (default its own) or a text box
    std::vector<Keyframe> keys = {};
    bool takesInput = true;
    // A text field: its text, size, colour, alignment, and whether the player types in it.
    std::string_view text = "";
    double textSize = 16;
    std::string_view color = "#000000";
    std::string_view align = "left";
    bool bold = false;
    bool input = false;
};
Item picture(std::string_view src, std::string_view frames = "", engine::Point at = {},
             std::optional<engine::Point> size = {});
Item instance(std::string_view clipClass, std::string_view name, std::string_view frames = "",
              engine::Point at = {});
// A transparent tap area over a rectangle.
Item tapArea(std::string_view name, std::string_view frames, engine::Rect area);
Item textField(std::string_view name, std::string_view frames, engine::Rect box, double size,
               std::string_view color, std::string_view text = "", bool input = false);

struct Label {
    std::string_view name;
    int frame;
};
struct Layer {
    std::string_view name;
    std::vector<Item> items;
};
struct DrawnClip {
    std::string_view clipClass;
    int frames;
    std::vector<Label> labels;
    std::vector<Layer> layers;
    // The game class that plays it; nullptr: it stays on the frame it is shown at.
    std::shared_ptr<engine::Clip> (*make)() = nullptr;
};

// A clip of the room placed in a view by instance name: the switch of "f42", the door of
// "main" in its frame. A clip may stand inside a wrapper of its own (`wrapper`, placed as
// `name`, holding the clip as `inner`).
struct Placement {
    std::string_view view;
    std::string_view name;
    std::string_view clipClass;
    engine::Point at = {};
    std::string_view wrapper = "";
    std::string_view inner = "";
    engine::Point scale = {1, 1};
    bool takesInput = true;
};

// The factory of a drawn clip's game class.
template <class T> std::shared_ptr<engine::Clip> make() {
    return std::make_shared<T>();
}

} // namespace rows
