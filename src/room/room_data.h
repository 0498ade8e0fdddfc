#pragma once

#include "platform/geometry.h"

#include <string_view>
#include <vector>

// The room as data: what stands on the walls, what lies loose in the close-ups and the
// items of the bar. The game's clips read these rows, the library writer draws the
// scene's clip classes from the same rows, and what each game class needs of the library
// is derived from them: a fact of the room is written down once.
namespace room {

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
    bool* guard; // while set, the hotspot does nothing; nullptr: always open
    // A clip class of its own, for an object that changes with the game ("" for none).
    std::string_view clipClass = "";
    Indicator indicator = Indicator::None;
    bool* flag = nullptr;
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

} // namespace room

namespace room {

// A clip of the room drawn from pictures, some moving by keyframes: the exit door swinging
// open, the wall switch with its two pictures.
struct Keyframe {
    int frame;
    double scaleX = 1;
};
struct Picture {
    std::string_view src;
    std::string_view frames = ""; // "" every frame, "2", "1-18"
    std::vector<Keyframe> keys = {};
};
struct PictureLayer {
    std::string_view name;
    std::vector<Picture> pictures;
};
// A transparent tap area on some frames of the clip, scaled from 100 x 100.
struct TapArea {
    std::string_view name;
    std::string_view frames;
    double scaleX, scaleY;
};
struct DrawnClip {
    std::string_view clipClass;
    int frames;
    std::vector<PictureLayer> layers;
    std::vector<TapArea> tapAreas = {};
};
const std::vector<DrawnClip>& drawnClips();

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
};
const std::vector<Placement>& placements();

} // namespace room
