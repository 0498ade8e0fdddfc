#include "room_data.h"

#include "state/my_var.h"

namespace room {

using state::MyVar;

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

const std::vector<DrawnClip>& drawnClips() {
    static const std::vector<DrawnClip> rows{
        {"Symbol186_298",
         18,
         {{"leaf", {{"wall_main_door", "1-18", {{2}, {17, 0.08}, {18, 0.08}}}}}}},
        {"Symbol1copy30_991",
         2,
         {{"switch", {{"switch_off", "1"}, {"switch_on", "2"}}}},
         {{"mc", "1", 1.4, 2}}},
    };
    return rows;
}

const std::vector<Placement>& placements() {
    static const std::vector<Placement> rows{
        {"main", "exitDoor", "Symbol186_298", {300, 50}, "ExitDoorFrame", "door"},
        {"f42", "wallSwitch", "Symbol1copy30_991", {330, 90}},
    };
    return rows;
}

} // namespace room
