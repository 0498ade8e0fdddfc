#include "views.h"

#include "state/my_var.h"

#include <array>

namespace scene {

using state::MyVar;

const std::vector<ViewInfo>& views() {
    using K = ViewKind;
    static const std::vector<ViewInfo> all{
        {"main", K::Wall, "main"},     {"f1", K::Wall, "f1"},       {"f2", K::Wall, "f2"},
        {"f3", K::Wall, "f3"},         {"f4", K::CloseUp, "main"},  {"f5", K::Inspection, ""},
        {"f6", K::CloseUp, "f2"},      {"f7", K::Inspection, ""},   {"f8", K::CloseUp, "f1"},
        {"f9", K::Inspection, ""},     {"f10", K::CloseUp, "main"}, {"f11", K::CloseUp, "main"},
        {"f12", K::CloseUp, "f3"},     {"f13", K::Returning, "f1"}, {"f14", K::CloseUp, "f3"},
        {"f15", K::CloseUp, "f3"},     {"f16", K::CloseUp, "f1"},   {"f17", K::Inspection, ""},
        {"f18", K::CloseUp, "f3"},     {"f19", K::CloseUp, "main"}, {"f20", K::Inspection, ""},
        {"f21", K::Inspection, ""},    {"f22", K::CloseUp, "f2"},   {"f23", K::CloseUp, "f2"},
        {"f24", K::Inspection, ""},    {"f25", K::CloseUp, "f2"},   {"f26", K::CloseUp, "f2"},
        {"f27", K::CloseUp, "f2"},     {"f28", K::Inspection, ""},  {"f29", K::CloseUp, "f3"},
        {"f30", K::Inspection, ""},    {"f31", K::CloseUp, "f2"},   {"f32", K::CloseUp, "f2"},
        {"f33", K::CloseUp, "f1"},     {"f34", K::Inspection, ""},  {"f35", K::CloseUp, "f3"},
        {"f36", K::CloseUp, "f2"},     {"f38", K::CloseUp, "f2"},   {"f39", K::Inspection, ""},
        {"f40", K::CloseUp, "f3"},     {"f41", K::CloseUp, "main"}, {"f42", K::CloseUp, "f1"},
        {"f43", K::CloseUp, "f2"},     {"f44", K::Returning, "f3"}, {"f45", K::CloseUp, "f3"},
        {"f46", K::CloseUp, "f1"},     {"f47", K::Inspection, ""},  {"f48", K::Inspection, ""},
        {"f49", K::Returning, "main"}, {"f50", K::Inspection, ""},  {"f51", K::Inspection, ""},
    };
    return all;
}

const ViewInfo* view(std::string_view label) {
    for (const ViewInfo& v : views()) {
        if (v.label == label) {
            return &v;
        }
    }
    return nullptr;
}

namespace {
constexpr std::array<std::string_view, 4> kWalls{"main", "f1", "f2", "f3"};
}

std::string_view wallLeftOf(std::string_view wall) {
    for (size_t i = 1; i < kWalls.size(); ++i) {
        if (kWalls[i] == wall) {
            return kWalls[i - 1];
        }
    }
    return "";
}

std::string_view wallRightOf(std::string_view wall) {
    for (size_t i = 0; i + 1 < kWalls.size(); ++i) {
        if (kWalls[i] == wall) {
            return kWalls[i + 1];
        }
    }
    return "";
}

const std::vector<HotspotInfo>& hotspots() {
    static const std::vector<HotspotInfo> all{
        {"main", "m1", "f4", &MyVar::bowl_Taken},
        {"main", "m2", "f10", &MyVar::diomand2_Taken},
        {"main", "m3", "f11", &MyVar::necklaceopen},
        {"main", "m4", "f19", &MyVar::dril_Taken},
        {"main", "m5", "f41", &MyVar::icon1_Taken},
        {"main", "m30", "f49", nullptr},
        {"f1", "m6", "f8", &MyVar::bbox_Taken},
        {"f1", "m7", "f13", &MyVar::key_Taken},
        {"f1", "m8", "f16", &MyVar::redbox_Taken},
        {"f1", "m9", "f33", &MyVar::abpaper_Taken},
        {"f1", "m10", "f42", &MyVar::coloropen},
        {"f1", "m11", "f46", &MyVar::numberbox_Taken},
        {"f2", "m12", "f6", &MyVar::pencilholder_Taken},
        {"f2", "m13", "f22", &MyVar::jewelbox_Taken},
        {"f2", "m14", "f27", &MyVar::darkbox_Taken},
        {"f2", "m15", "f31", &MyVar::redball_Taken},
        {"f2", "m16", "f36", &MyVar::card45_Taken},
        {"f2", "m17", "f38", &MyVar::pinkbox_Taken},
        {"f2", "m18", "f43", &MyVar::icon2_Taken},
        {"f3", "m19", "f12", &MyVar::diomand3_Taken},
        {"f3", "m20", "f14", &MyVar::cutter_Taken},
        {"f3", "m21", "f15", &MyVar::knife_Taken},
        {"f3", "m22", "f18", &MyVar::candle_Taken},
        {"f3", "m23", "f29", &MyVar::arrowbox_Taken},
        {"f3", "m24", "f35", &MyVar::yellowball_Taken},
        {"f3", "m25", "f40", &MyVar::card15_Taken},
        {"f3", "m26", "f44", &MyVar::icon3_Taken},
    };
    return all;
}

const std::vector<ReturnButtonInfo>& returnButtons() {
    static const std::vector<ReturnButtonInfo> all{
        {"f13", "clbtn"}, {"f44", "cbtn"}, {"f49", "gbtn"}};
    return all;
}

} // namespace scene
