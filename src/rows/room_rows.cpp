/*
 * Holds the fixed tables behind the walls, the close-ups and the item slots, and the small
 * builders that bring a picture, a nested clip, a tap area or a text box into the common Item
 * form. Each table is a function-local static, built on its first call and handed out by const
 * reference, so it can be asked for even while another file's globals are still being initialised.
 * Wall rows name their flags as pointers to GameState members: the tables hold no progress
 * themselves, and a reader applies the pointer to a game state to get the value. The builders keep
 * no state and may be called in any order.
 */
#include "room_rows.h"

namespace rows {

using state::GameState;

// The two flags in a row answer different questions and need not agree. The switch on "f1" changes
// its look with switchPressed, but its hotspot closes only with colourDialsSolved, so it can look
// pressed and still open "f42". The HideWhenTaken rows give the same flag twice, so picture and
// hotspot go together. The lock on "main" has nullptr as its closing flag, so no flag closes it.
// Rows that stop after six values have no clip of their own.
const std::vector<WallObject>& wallObjects() {
    using I = Indicator;
    // wall, object, area, hotspot, the close-up it opens, the flag that closes the hotspot;
    // a clip of its own, how it shows the game, by which flag
    // clang-format off
    static const std::vector<WallObject> rows{
        {"main", "necklace", {70, 58, 180, 92}, "m3", "f11", &GameState::letterLockSolved},
        {"main", "bowl", {92, 204, 66, 48}, "m1", "f4", &GameState::bowlTaken,
         "Symbol217_287", I::HideWhenTaken, &GameState::bowlTaken},
        {"main", "lock", {495, 176, 74, 52}, "m30", "f49", nullptr,
         "CardLockOnTheWall", I::TwoState, &GameState::mainKeyUsed},
        {"main", "cupboard", {590, 220, 140, 140}, "m2", "f10", &GameState::diamond2Taken},
        {"main", "drill", {634, 168, 48, 52}, "m4", "f19", &GameState::drillTaken,
         "Symbol27_302", I::HideWhenTaken, &GameState::drillTaken},
        {"main", "icon", {627, 67, 66, 66}, "m5", "f41", &GameState::icon1Taken,
         "Symbol1copy62_297", I::HideWhenTaken, &GameState::icon1Taken},
        {"f1", "blackbox", {101, 106, 48, 46}, "m6", "f8", &GameState::blackBoxTaken,
         "Symbol188_358", I::HideWhenTaken, &GameState::blackBoxTaken},
        {"f1", "diamonds", {320, 80, 150, 92}, "m7", "f13", &GameState::keyTaken},
        {"f1", "icons", {546, 73, 135, 88}, "m11", "f46", &GameState::numberBoxTaken},
        {"f1", "switch", {660, 190, 50, 70}, "m10", "f42", &GameState::colourDialsSolved,
         "Symbol151_369", I::TwoState, &GameState::switchPressed},
        {"f1", "cover", {500, 245, 150, 95}, "m8", "f16", &GameState::redBoxTaken},
        {"f1", "paper", {212, 336, 62, 44}, "m9", "f33", &GameState::foldedPaperTaken,
         "Symbol1copy47_325", I::HideWhenTaken, &GameState::foldedPaperTaken},
        {"f2", "arrowlock", {193, 92, 103, 54}, "m15", "f31", &GameState::redBallTaken},
        {"f2", "niche", {330, 80, 110, 140}, "m13", "f22", &GameState::jewelBoxTaken},
        {"f2", "balls", {469, 59, 131, 82}, "m16", "f36", &GameState::card45Taken},
        {"f2", "colourlock", {469, 186, 129, 68}, "m18", "f43", &GameState::icon2Taken},
        {"f2", "pencils", {90, 225, 60, 70}, "m12", "f6", &GameState::pencilHolderTaken,
         "Symbol218_487", I::HideWhenTaken, &GameState::pencilHolderTaken},
        {"f2", "darkbox", {172, 316, 56, 46}, "m14", "f27", &GameState::darkBoxTaken,
         "Symbol268_910", I::HideWhenTaken, &GameState::darkBoxTaken},
        {"f2", "cabinet", {625, 190, 140, 180}, "m17", "f38", &GameState::pinkBoxTaken},
        {"f3", "letterlock", {54, 64, 151, 70}, "m19", "f12", &GameState::diamond3Taken},
        {"f3", "knife", {250, 110, 60, 72}, "m21", "f15", &GameState::knifeTaken,
         "Symbol235_784", I::HideWhenTaken, &GameState::knifeTaken},
        {"f3", "candlecab", {340, 50, 130, 120}, "m22", "f18", &GameState::candleTaken},
        {"f3", "tiles", {498, 77, 134, 102}, "m24", "f35", &GameState::yellowBallTaken},
        {"f3", "grid", {664, 98, 111, 52}, "m26", "f44", &GameState::icon3Taken},
        {"f3", "chest", {50, 212, 160, 148}, "m20", "f14", &GameState::cutterTaken},
        {"f3", "drawer", {330, 250, 150, 85}, "m23", "f29", &GameState::arrowBoxTaken},
        {"f3", "strongbox", {520, 250, 120, 110}, "m25", "f40", &GameState::card15Taken},
    };
    // clang-format on
    return rows;
}

// The picture can't be derived from the object's name: "darkbox" draws "item_bluebox". Both
// strings have to be kept in step with their users separately. Only the knife names a container.
const std::vector<LooseObject>& looseObjects() {
    // object, picture, centre, size, container
    // clang-format off
    static const std::vector<LooseObject> rows{
        {"bowl", "item_bowl", {400, 200}, 170},
        {"pencilholder", "item_pencilholder", {400, 190}, 170},
        {"bbox", "item_bbox", {400, 205}, 160},
        {"knife", "item_knife", {400, 190}, 200, "KnifeRack"},
        {"dril", "item_dril", {400, 200}, 190},
        {"abpaper", "item_abpaper", {400, 220}, 150},
        {"icon1", "item_icon1", {400, 190}, 100},
        {"darkbox", "item_bluebox", {400, 210}, 170},
    };
    // clang-format on
    return rows;
}

// Names are lookup keys for slot(), so spellings such as "Diomand1" must change together with
// their callers. Frames count from 1 in picture order: "Jewelbox" shows "item_jewelbox_2" on frame
// 2, the frame its "paper2469" part belongs to. Adding or reordering pictures therefore means
// checking the frame numbers of the parts. The parts of "Card" reuse the socket names "d1" to "d3"
// and stand 17 units apart, at x -28, -11 and 6.
const std::vector<SlotRow>& slots() {
    // name, pictures (one frame each), parts: name, picture, frame, place, size
    // clang-format off
    static const std::vector<SlotRow> rows{
        {"Bowl", {}},
        {"Matchbox", {}},
        {"Pencilholder", {}},
        {"Screwdriver", {}},
        {"Bbox", {}},
        {"Diomand1", {}},
        {"Diomand2", {}},
        {"Diomand3", {}},
        {"Key1", {}},
        {"Cutter", {}},
        {"Knife", {}},
        {"Redbox", {}},
        {"Feilen", {}},
        {"Redbox1", {}},
        {"Candle", {}},
        {"Dril", {}},
        {"Bluebox", {}},
        {"Light", {"item_light", "item_light_2", "item_light_3"}},
        {"Mkey", {}},
        {"Mkeyfit", {}},
        {"Finalkey", {}},
        {"Jewelbox",
         {"item_jewelbox", "item_jewelbox_2"},
         {{"paper2469", "item_paper2469", 2, {-16, -14}, 32}}},
        {"Pinkball", {}},
        {"Arrowbox", {}},
        {"Arrowbox1", {}},
        {"Redball", {}},
        {"Abpaper", {}},
        {"Abpaper1", {}},
        {"Yellowball", {}},
        {"Card45", {}},
        {"Pinkbox", {"item_pinkbox", "item_pinkbox_2"}},
        {"Silverkey", {}},
        {"Icon1", {}},
        {"Icon2", {}},
        {"Icon3", {}},
        {"Numberbox",
         {"item_numberbox", "item_numberbox_2"},
         {{"mainkey", "item_mainkey", 2, {-26, -18}, 30},
          {"card30", "item_card30", 2, {-2, -18}, 28}}},
        {"Card30", {}},
        {"Mainkey", {}},
        {"Card",
         {},
         {{"d1", "item_card15", 0, {-28, -20}, 22},
          {"d2", "item_card30", 0, {-11, -20}, 22},
          {"d3", "item_card45", 0, {6, -20}, 22}}},
        {"Card15", {}},
        {"Paper2469", {"item_paper2469", "item_paper2469_2"}},
        {"Light2", {}},
    };
    // clang-format on
    return rows;
}

// Compares exactly and with case, so "bowl" does not find "Bowl". The result points into the
// static table: callers don't own it and may keep it.
const SlotRow* slot(std::string_view name) {
    for (const SlotRow& s : slots()) {
        if (s.name == name) {
            return &s;
        }
    }
    // An unknown name is an ordinary result here, so callers have to test for null before using
    // the row.
    return nullptr;
}

// The instance name stays empty and the scale is 1; a size left unset is passed on unset, not
// replaced here.
Item picture(std::string_view src, std::string_view frames, engine::Point at,
             std::optional<engine::Point> size) {
    return {Item::Kind::Art, "", src, frames, at, {1, 1}, size};
}

// Gives neither scale nor size, so both keep Item's defaults.
Item instance(std::string_view clipClass, std::string_view name, std::string_view frames,
              engine::Point at) {
    return {Item::Kind::Clip, name, clipClass, frames, at};
}

// Stretches the shared "Hotspot" clip over the area instead of needing a clip for each size.
// Dividing by 100 treats that clip as 100 units square with its origin at the top left: an area
// 200 wide and 100 high gives scales 2 and 1. Redrawing the clip at another size would shift the
// edges of every area built here.
Item tapArea(std::string_view name, std::string_view frames, engine::Rect area) {
    return {
        Item::Kind::Clip, name, "Hotspot", frames, {area.x, area.y}, {area.w / 100, area.h / 100}};
}

// The box's corner becomes the position and its width and height become the size, with the scale
// kept at 1, so the letters are not stretched as a tap area is.
Item textField(std::string_view name, std::string_view frames, engine::Rect box, double size,
               std::string_view color, std::string_view text, bool input) {
    Item t{Item::Kind::Text, name, "", frames, {box.x, box.y}, {1, 1}, engine::Point{box.w, box.h}};
    // The braces above fill only the leading members, in declaration order; the text members are
    // set by name, so they don't depend on that order.
    t.text = text;
    t.textSize = size;
    t.color = color;
    t.input = input;
    return t;
}

} // namespace rows
