/*
 * Holds the room as tables: what can be tapped on the walls, what the bar's slots look like, which
 * clips are drawn and where they stand, and how each fixture and socket behaves. Every table is a
 * function's static, built on the first call and constant afterwards, so references and pointers
 * to its rows last as long as the program; the fixture and socket clips keep such references. The
 * clip and placement tables are joined from smaller lists, and the fixtures are filled in by
 * several passes over one vector. Tables refer to each other by class name, view name or flag, so
 * a renamed string has to change in all of them.
 */
#include "room_data.h"

#include "wall_switch.h"

#include "puzzles/colour_dial.h"

#include "state/my_var.h"

namespace room {

using state::MyVar;

// Rows that stop after the guard have no clip of their own on the wall. Where a row does name a
// clip, its indicator reads the same flag as the guard, except for the switch: its guard is
// coloropen, but its picture follows switchon. The guard may be null, as for the lock. Many guards
// are the flag of what the close-up's fixture holds: the cupboard opens "f10", where fixture 1
// holds "diomand2", and is guarded by diomand2_Taken.
const std::vector<WallObject>& wallObjects() {
    using I = Indicator;
    // wall, object, area, hotspot, close-up it opens, guard; clip class, indicator, flag
    // clang-format off
    static const std::vector<WallObject> rows{
        {"main", "necklace", {90, 50, 130, 110}, "m3", "f11", &MyVar::necklaceopen},
        {"main",
         "bowl",
         {85, 218, 80, 34},
         "m1",
         "f4",
         &MyVar::bowl_Taken,
         "Symbol217_287",
         I::HideWhenTaken,
         &MyVar::bowl_Taken},
        {"main", "lock", {490, 170, 50, 80}, "m30", "f49", nullptr},
        {"main", "cupboard", {590, 220, 140, 140}, "m2", "f10", &MyVar::diomand2_Taken},
        {"main",
         "drill",
         {610, 180, 100, 40},
         "m4",
         "f19",
         &MyVar::dril_Taken,
         "Symbol27_302",
         I::HideWhenTaken,
         &MyVar::dril_Taken},
        {"main",
         "icon",
         {630, 70, 60, 60},
         "m5",
         "f41",
         &MyVar::icon1_Taken,
         "Symbol1copy62_297",
         I::HideWhenTaken,
         &MyVar::icon1_Taken},
        {"f1",
         "blackbox",
         {60, 105, 90, 50},
         "m6",
         "f8",
         &MyVar::bbox_Taken,
         "Symbol188_358",
         I::HideWhenTaken,
         &MyVar::bbox_Taken},
        {"f1", "diamonds", {320, 60, 150, 130}, "m7", "f13", &MyVar::key_Taken},
        {"f1", "icons", {540, 60, 150, 120}, "m11", "f46", &MyVar::numberbox_Taken},
        {"f1",
         "switch",
         {660, 190, 50, 70},
         "m10",
         "f42",
         &MyVar::coloropen,
         "Symbol151_369",
         I::TwoState,
         &MyVar::switchon},
        {"f1", "cover", {500, 245, 150, 95}, "m8", "f16", &MyVar::redbox_Taken},
        {"f1",
         "paper",
         {200, 345, 90, 30},
         "m9",
         "f33",
         &MyVar::abpaper_Taken,
         "Symbol1copy47_325",
         I::HideWhenTaken,
         &MyVar::abpaper_Taken},
        {"f2", "arrowlock", {190, 70, 110, 100}, "m15", "f31", &MyVar::redball_Taken},
        {"f2", "niche", {330, 80, 110, 140}, "m13", "f22", &MyVar::jewelbox_Taken},
        {"f2", "balls", {470, 50, 130, 100}, "m16", "f36", &MyVar::card45_Taken},
        {"f2", "colourlock", {470, 180, 130, 90}, "m18", "f43", &MyVar::icon2_Taken},
        {"f2",
         "pencils",
         {90, 225, 60, 70},
         "m12",
         "f6",
         &MyVar::pencilholder_Taken,
         "Symbol218_487",
         I::HideWhenTaken,
         &MyVar::pencilholder_Taken},
        {"f2",
         "darkbox",
         {150, 318, 100, 42},
         "m14",
         "f27",
         &MyVar::darkbox_Taken,
         "Symbol268_910",
         I::HideWhenTaken,
         &MyVar::darkbox_Taken},
        {"f2", "cabinet", {625, 190, 140, 180}, "m17", "f38", &MyVar::pinkbox_Taken},
        {"f3", "letterlock", {50, 60, 160, 80}, "m19", "f12", &MyVar::diomand3_Taken},
        {"f3",
         "knife",
         {250, 90, 60, 120},
         "m21",
         "f15",
         &MyVar::knife_Taken,
         "Symbol235_784",
         I::HideWhenTaken,
         &MyVar::knife_Taken},
        {"f3", "candlecab", {340, 50, 130, 120}, "m22", "f18", &MyVar::candle_Taken},
        {"f3", "tiles", {500, 60, 130, 130}, "m24", "f35", &MyVar::yellowball_Taken},
        {"f3", "grid", {660, 80, 120, 120}, "m26", "f44", &MyVar::icon3_Taken},
        {"f3", "chest", {50, 230, 160, 130}, "m20", "f14", &MyVar::cutter_Taken},
        {"f3", "drawer", {330, 250, 150, 85}, "m23", "f29", &MyVar::arrowbox_Taken},
        {"f3", "strongbox", {520, 250, 120, 110}, "m25", "f40", &MyVar::card15_Taken},
    };
    // clang-format on
    return rows;
}

// The object's name and its picture are separate columns and need not agree: "darkbox" is drawn
// with "item_bluebox". Each object is centred on x 400; only the knife names a container.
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

// The position of a picture in its list is its frame, so the order matters: "item_light_3" is
// frame 3 of the light. A part's frame ties it to one of these: the jewel box has its paper on
// frame 2, with "item_jewelbox_2". The three parts of "Card" stand 17 apart, at x -28, -11 and 6,
// which is less than their size of 22.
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

// Scans the table from the top and compares the whole name, capitals included: "Bowl" is found,
// "bowl" is not. An unknown name gives null, which the caller has to check; a found row stays
// valid because the table is static.
const SlotRow* slot(std::string_view name) {
    for (const SlotRow& s : slots()) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace room

namespace room {

// The second, empty field is the item's name, so a picture made here cannot be looked up by name
// unless the caller sets one afterwards. Scale stays at 1 by 1, and an empty size is passed on as
// it is.
Item picture(std::string_view src, std::string_view frames, engine::Point at,
             std::optional<engine::Point> size) {
    return {Item::Kind::Art, "", src, frames, at, {1, 1}, size};
}

// The clip's class goes into the field that holds the image for a picture; the kind tells the two
// apart. Scale and size keep the defaults of Item.
Item instance(std::string_view clipClass, std::string_view name, std::string_view frames,
              engine::Point at) {
    return {Item::Kind::Clip, name, clipClass, frames, at};
}

// The area's size becomes a scale, with 100 units as 1: the switch's button of 140 by 200 is a
// "Hotspot" scaled by 1.4 and 2. An area given in any other unit would come out at the wrong size.
Item tapArea(std::string_view name, std::string_view frames, engine::Rect area) {
    return {
        Item::Kind::Clip, name, "Hotspot", frames, {area.x, area.y}, {area.w / 100, area.h / 100}};
}

// The box gives both the place and the size, at scale 1 by 1. The text, its size, its colour and
// the input mark are set by name after the fields that are filled by position.
Item textField(std::string_view name, std::string_view frames, engine::Rect box, double size,
               std::string_view color, std::string_view text, bool input) {
    Item t{Item::Kind::Text, name, "", frames, {box.x, box.y}, {1, 1}, engine::Point{box.w, box.h}};
    t.text = text;
    t.textSize = size;
    t.color = color;
    t.input = input;
    return t;
}

namespace {
// Gives the table rows a plain function to store in place of an object, so each call builds a new
// clip. T needs a constructor without arguments.
template <class T> std::shared_ptr<engine::Clip> make() {
    return std::make_shared<T>();
}
} // namespace

// The last frame of the door and of the switch is taken from their classes, but the frame ranges
// of the pictures are written out as text and do not follow those constants. The switch's tap area
// exists on frame 1 only, so once the picture of frame 2 shows there is nothing left to tap.
const std::vector<DrawnClip>& switchAndDoorClips() {
    static const std::vector<DrawnClip> rows{
        {ExitDoor::kClassName,
         ExitDoor::kOpen,
         {},
         {{"leaf",
           {{Item::Kind::Art,
             "",
             "wall_main_door",
             "1-18",
             {},
             {1, 1},
             {},
             {{ExitDoor::kOpeningStarts},
              {ExitDoor::kInputBack, 0.08},
              {ExitDoor::kOpen, 0.08}}}}}},
         make<ExitDoor>},
        {WallSwitch::kClassName,
         WallSwitch::kOn,
         {},
         {{"switch", {picture("switch_off", "1"), picture("switch_on", "2")}},
          {"button", {tapArea("mc", "1", {0, 0, 140, 200})}}},
         make<WallSwitch>},
        // The card holder of "f48": its sockets stand on it (sockets()).
        {"CardHolder", 1, {}, {{"stand", {picture("cardholder", "", {190, 90})}}}},
    };
    return rows;
}

// Joins eleven lists into one on the first call. The rows are copied in the order of the lists,
// and the source tables stay as they are. A new group of clips has to be added here to be found
// among the drawn clips.
const std::vector<DrawnClip>& drawnClips() {
    static const std::vector<DrawnClip> all = [] {
        std::vector<DrawnClip> v;
        // Taking addresses works because each function returns a reference to a lasting table; a
        // function that returned its vector by value could not stand in this list.
        for (const auto* part : {&switchAndDoorClips(), &chainClips(), &colourDialClips(),
                                 &numberWheelClips(), &cardLockClips(), &containerClips(),
                                 &diamondPanelClips(), &colourRingClips(), &arrowDialClips(),
                                 &slidingGridClips(), &digitGridClips()}) {
            v.insert(v.end(), part->begin(), part->end());
        }
        return v;
    }();
    return all;
}

// The drop area uses the same scale as tapArea(): 4.2 by 2 makes it 420 by 200, from (190, 90) to
// (610, 290). The centres of the three card sockets, at x 270, 400 and 530 and y 185, lie inside
// it, so moving the holder means moving the area and the sockets too.
const std::vector<Placement>& switchDoorAndCardPlacements() {
    static const std::vector<Placement> rows{
        {"main", "exitDoor", "Symbol186_298", {300, 50}, "ExitDoorFrame", "door"},
        {"f42", "wallSwitch", "Symbol1copy30_991", {330, 90}},
        {"f48", "door", "CardHolder"},
        // The drop area of the cards: the scene's own, over the holder.
        {"f48", "hit", "Hotspot", {190, 90}, "", "", {4.2, 2}, false},
    };
    return rows;
}

// Built like drawnClips(), but from eight lists: the colour dial, the colour ring and the digit
// grid add clips without adding placements here. The ring, for one, is an instance inside the key
// holder's clip.
const std::vector<Placement>& placements() {
    static const std::vector<Placement> all = [] {
        std::vector<Placement> v;
        for (const auto* part : {&switchDoorAndCardPlacements(), &chainPlacements(),
                                 &numberWheelPlacements(), &cardLockPlacements(),
                                 &containerPlacements(), &diamondPanelPlacements(),
                                 &arrowDialPlacements(), &slidingGridPlacements()}) {
            v.insert(v.end(), part->begin(), part->end());
        }
        return v;
    }();
    return all;
}

} // namespace room

namespace room {

// Built in passes: first the rows with their classes, flags and frames, then the special rules by
// number, then the looks, last the wrappers and lock faces. The later passes find their row by its
// number and not by its position, so rows may be reordered, and the gap at 14 does no harm.
const std::vector<HingedFixture>& hingedFixtures() {
    using O = Opening;
    using M = Motion;
    // clang-format off
    static const std::vector<HingedFixture> rows = [] {
        // The frames must rise from left to right. For fixture 1, {2, 7, 8, 9, 14, 15} opens from
        // 2, gives input back at 7, rests open at 8, closes from 9, gives input back at 14 and
        // rests closed at 15. The number also forms the names of the tap targets, such as "d1open"
        // and "d1close", so changing it means renaming those children.
        std::vector<HingedFixture> r{
            // N, clip, twin, opened by, condition, close, again, content, its indicator,
            // frames a2 release a3 a4 release a5
            {1, "Symbol48copy4_700", "Symbol48copy_288", O::Tap, &MyVar::door1_open, &MyVar::door1_close, &MyVar::door1_again,
             "diomand2", "Symbol224_292", {2, 7, 8, 9, 14, 15}},
            {2, "Symbol51_704", "Symbol51copy_626", O::Puzzle, &MyVar::necklaceopen, &MyVar::door2_close, &MyVar::door2_again,
             "diomand3", "Symbol228_627", {2, 5, 6, 7, 9, 10}},
            {3, "_sds_780", "_sdscopy_631", O::Tap, &MyVar::door3_open, &MyVar::door3_close, &MyVar::door3_again,
             "cutter", "Symbol233_633", {2, 9, 10, 11, 21, 22}},
            {4, "Symbol66_800", "Symbol66copy_621", O::Tap, &MyVar::door4_open, &MyVar::door4_close, &MyVar::door4_again,
             "candle", "Symbol242_622", {2, 4, 5, 6, 11, 12}},
            {5, "Symbol92copy7_867", "Symbol92copy2_492", O::ByItself, &MyVar::f1, &MyVar::door5_close, &MyVar::door5_again,
             "jewelbox", "uycopy6_871", {2, 10, 11, 12, 17, 18}},
            {6, "Symbol109_919", "Symbol109copy_615", O::Tap, &MyVar::door6_open, &MyVar::door6_close, &MyVar::door6_again,
             "arrowbox", "Symbol111_616", {2, 9, 10, 11, 20, 21}},
            {7, "Symbol29copy_934", "Symbol29_524", O::ByItself, &MyVar::arr, &MyVar::door7_close, &MyVar::door7_again,
             "redball", "Symbol124copy_929", {2, 10, 11, 12, 20, 21}, 12, 25},
            {8, "Symbol30copy2_947", "Symbol30_601", O::Puzzle, &MyVar::number6257, &MyVar::door8_close, &MyVar::door8_again,
             "yellowball", "Symbol290_956", {2, 11, 12, 13, 23, 24}},
            {9, "Symbol32copy_959", "Symbol32_538", O::Outside, &MyVar::ball_hit, &MyVar::door9_close, &MyVar::door9_again,
             "card45", "Symbol143copy3_967", {2, 7, 8, 9, 16, 17}, 14, 31},
            {10, "Symbol144copy_972", "Symbol144_550", O::Tap, &MyVar::door10_open, &MyVar::door10_close, &MyVar::door10_again,
             "pinkbox", "Symbol296_973", {2, 11, 12, 13, 23, 24}, 15, 27},
            {11, "Symbol147copy_983", "Symbol147_637", O::Outside, &MyVar::silverkey_hit, &MyVar::door11_close, &MyVar::door11_again,
             "card15", "Symbol150copy_985", {17, 23, 24, 25, 33, 34}, 29, 41},
            {12, "Symbol37copy7_1001", "Symbol37_557", O::Puzzle, &MyVar::coloropen, &MyVar::door12_close, &MyVar::door12_again,
             "icon2", "Symbol313_1004", {2, 11, 12, 13, 24, 25}},
            {13, "Symbol169copy_1051", "Symbol169_378", O::Outside, &MyVar::icon_hit, &MyVar::door13_close, &MyVar::door13_again,
             "numberbox", "Symbol318_1059", {2, 8, 9, 10, 20, 21}},
            {15, "Symbol156copy2_1027", "Symbol156_643", O::ByItself, &MyVar::arr_puzz1, &MyVar::door15_close, &MyVar::door15_again,
             "icon3", "Symbol364_1028", {2, 10, 11, 12, 23, 24}, 14, 27},
        };
        // Hands out a reference into r, which holds only while r does not grow; no row is added
        // after this point.
        auto row = [&r](int n) -> HingedFixture& {
            for (HingedFixture& f : r) {
                if (f.number == n) return f;
            }
            // A number that is not in the table ends up at fixture 1, so every number used below
            // has to exist above.
            return r.front();
        };
        // The start rules of the fixtures that open by themselves.
        row(5).trigger = &MyVar::finalkey_hit;
        // The twin may start the run as well, so the trigger takes effect whichever of the two
        // views is shown. Fixture 15 has the same rule; the twin of fixture 7 has not, and stays
        // closed until the condition is set.
        row(5).twinStartsToo = true;
        // A loud twin locks input and plays the sound at frame 2, then gives input back at the
        // row's own release frame, 10 here, so the twin's timeline has to reach that frame.
        row(5).twinRun = TwinRun::Loud;
        row(7).trigger = &MyVar::arrowopen;
        // open() only asks whether this is empty: with a label it plays from "a2", without one
        // from frame 2.
        row(7).startLabel = "a2";
        row(15).trigger = &MyVar::arr_puzz;
        // On a later showing the clip is sent to "a3" playing instead of stopped; rest() then
        // stops it there.
        row(15).restoreByPlaying = true;
        row(15).twinStartsToo = true;
        row(15).twinRun = TwinRun::Silent;
        // What the opening runs take out of the bar, and the strongbox's unlock run.
        row(7).removedOnOpening = "Arrowbox1";
        // The opening run asks for this on every opening, a reopening included, so the request can
        // come when the item has already gone.
        row(8).removedOnOpening = "Abpaper1";
        // One frame before this fixture's opening run, which starts at 17 where the other rows
        // have 2. The frames before it are left for the unlock run.
        row(11).unlockRelease = 16;
        // The fixtures that are also puzzle locks show the lock's face on their leaf.
        for (int n : {2, 7, 8, 12, 15}) {
            // Fixtures 7 and 15 are in this list although they open by themselves.
            row(n).face = true;
        }
        // The three puzzle rows, 2, 8 and 12, each get their controls and their maker as a pair.
        // The plain idle() arms a tap for Opening::Tap only, so a puzzle row has to bring its own
        // way to open.
        row(8).controls = digitGridControls;
        row(8).make = makeDigitGrid;

        // Where each stands and how it looks: view, doorway, motion, content centre and
        // size; the twin's wall and doorway there; wrappers; a keyhole.
        struct Look {
            int n;
            std::string_view view;
            engine::Rect doorway;
            Motion motion;
            engine::Point contentAt;
            double contentSize;
            std::string_view wall;
            engine::Rect twinDoorway;
        };
        // One entry for each row above, matched by its first number. The view is where the fixture
        // itself stands, which need not be the close-up the wall opens: the wall's "arrowlock"
        // leads to "f31", while fixture 7 stands in "f32". The twin's doorway is in the wall's own
        // coordinates. For fixture 1 it runs from x 602 to 718 and y 234 to 340, inside the
        // cupboard's hotspot of 590 to 730 and 220 to 360, so the two have to move together.
        const Look looks[] = {
            {1, "f10", {250, 60, 300, 260}, M::SwingLeft, {400, 205}, 90, "main", {602, 234, 116, 106}},
            {2, "f12", {60, 118, 680, 124}, M::LiftUp, {400, 186}, 84, "f3", {60, 84, 134, 25}},
            {3, "f14", {200, 130, 400, 170}, M::SlideDown, {400, 238}, 110, "f3", {66, 248, 128, 52}},
            {4, "f18", {250, 40, 300, 280}, M::SwingLeft, {400, 180}, 110, "f3", {354, 68, 100, 86}},
            {5, "f26", {320, 190, 160, 110}, M::SwingLeft, {400, 256}, 70, "f2", {364, 156, 40, 28}},
            {6, "f29", {200, 150, 400, 170}, M::SlideDown, {400, 262}, 100, "f3", {372, 265, 66, 28}},
            {7, "f32", {136, 86, 528, 188}, M::LiftUp, {400, 196}, 80, "f2", {200, 101, 84, 30}},
            {8, "f35", {200, 30, 400, 290}, M::SwingLeft, {400, 222}, 80, "f3", {508, 85, 108, 78}},
            {9, "f36", {186, 62, 428, 236}, M::SwingLeft, {400, 190}, 130, "f2", {479, 68, 105, 58}},
            {10, "f38", {278, 40, 244, 280}, M::SwingLeft, {400, 190}, 100, "f2", {643, 214, 104, 128}},
            {11, "f40", {250, 40, 300, 280}, M::SwingLeft, {400, 200}, 120, "f3", {534, 264, 92, 78}},
            {12, "f43", {180, 100, 440, 180}, M::SwingRight, {400, 200}, 90, "f2", {478, 195, 108, 45}},
            {13, "f46", {200, 102, 400, 156}, M::SwingLeft, {400, 190}, 100, "f1", {553, 92, 118, 46}},
            {15, "f45", {80, 60, 640, 240}, M::LiftUp, {400, 190}, 100, "f3", {669, 103, 96, 36}},
        };
        // Copies only the fields that concern place and look; flags, frames and start rules from
        // the passes above stay untouched.
        for (const Look& l : looks) {
            HingedFixture& f = row(l.n);
            f.view = l.view;
            f.doorway = l.doorway;
            f.motion = l.motion;
            f.contentAt = l.contentAt;
            f.contentSize = l.contentSize;
            f.wall = l.wall;
            f.twinDoorway = l.twinDoorway;
        }
        // Fixture 5 is wrapped in both views, fixture 6 only in its own.
        row(5).wrapper = "NicheBox";
        row(5).twinWrapper = "NicheBoxOnTheWall";
        row(6).wrapper = "DeskDrawer";
        // Its middle, (400, 175), lies in the doorway of this fixture, which is centred on (400,
        // 180).
        row(11).keyhole = {380, 150, 40, 50};
        row(12).controls = colourDialControls;
        row(12).make = makeColourDialLock;
        row(2).controls = letterLockControls;
        row(2).make = letterLock;
        return r;
    }();
    // clang-format on
    return rows;
}

// Either class leads to the same row, which is how a fixture and its twin come to share their
// flags. A class that belongs to neither gives null. The row may be kept by reference, since the
// table is never rebuilt.
const HingedFixture* hingedFixture(std::string_view clipClass) {
    for (const HingedFixture& f : hingedFixtures()) {
        if (f.clipClass == clipClass || f.twinClass == clipClass) {
            return &f;
        }
    }
    return nullptr;
}

// Instance names repeat from holder to holder, so "d1" means something only together with its
// holder. The first two holders are the clips of fixtures 9 and 13, and a change of class there
// has to be repeated here. The cards and diamonds have no twin class. The diamonds go down the
// board as 3, 1, 2 at y 86, 171 and 256; the small diamonds on the wall's panel use the same
// centres, so a socket moved here has to be moved there as well.
const std::vector<Socket>& sockets() {
    // clang-format off
    static const std::vector<Socket> rows{
        // clip, twin, instance, flag, holder, twin holder, picture, centre, size
        {"Symbol141copy3_964", "Symbol141_543", "d1", &MyVar::pink_hit, "Symbol32copy_959", "Symbol32_538", "item_pinkball", {270, 180}, 100},
        {"Symbol140copy3_962", "Symbol140_541", "d2", &MyVar::red_hit, "Symbol32copy_959", "Symbol32_538", "item_redball", {400, 180}, 100},
        {"Symbol136copy2_960", "Symbol136_539", "d3", &MyVar::yellow_hit, "Symbol32copy_959", "Symbol32_538", "item_yellowball", {530, 180}, 100},
        {"Symbol170copy_1052", "Symbol170_379", "d1", &MyVar::icon1_hit, "Symbol169copy_1051", "Symbol169_378", "item_icon1", {265, 180}, 80, true, 11},
        {"Symbol171copy_1054", "Symbol171_381", "d2", &MyVar::icon2_hit, "Symbol169copy_1051", "Symbol169_378", "item_icon2", {400, 180}, 80, true, 11},
        {"Symbol172_1056", "Symbol172_383", "d3", &MyVar::icon3_hit, "Symbol169copy_1051", "Symbol169_378", "item_icon3", {535, 180}, 80, true, 11},
        {"Symbol176copy2_1077", "", "d1", &MyVar::card15_hit, "CardHolder", "", "item_card15", {270, 185}, 185},
        {"Symbol177copy_1081", "", "d2", &MyVar::card30_hit, "CardHolder", "", "item_card30", {400, 185}, 185},
        {"Symbol178copy_1083", "", "d3", &MyVar::card45_hit, "CardHolder", "", "item_card45", {530, 185}, 185},
        {"Symbol3copy2_767", "", "a1", &MyVar::diomand3_hit, "DiamondBoard", "", "item_diomand3", {200, 86}, 60, false},
        {"Symbol2copy_769", "", "a2", &MyVar::diomand1_hit, "DiamondBoard", "", "item_diomand1", {200, 171}, 60, false},
        {"Symbol2copy33_771", "", "a3", &MyVar::diomand2_hit, "DiamondBoard", "", "item_diomand2", {200, 256}, 60, false},
    };
    // clang-format on
    return rows;
}

// The picture's rectangle equals the hotspot of "niche" in wallObjects(), {330, 80, 110, 140} on
// "f2"; change both together or the lit niche no longer matches the area that is tapped.
const std::vector<ShownWhen>& shownWhenFlag() {
    static const std::vector<ShownWhen> rows{
        {"Symbol94copy2_568", &MyVar::beroreach, "f2", "wall_f2_niche_lit", {330, 80, 110, 140}},
    };
    return rows;
}

} // namespace room
