#include "item_use.h"

#include "inventory.h"
#include "scene_clip.h"
#include "views.h"

#include "platform/clip.h"
#include "platform/stage.h"
#include "state/my_var.h"

namespace scene {

using engine::Clip;
using engine::DisplayObject;
using engine::Event;
using engine::EventType;
using state::MyVar;

bool isInspectionView(std::string_view label) {
    const ViewInfo* v = view(label);
    return v && v->kind == ViewKind::Inspection;
}

namespace {
bool inspecting(const SceneClip& s) {
    return isInspectionView(s.currentLabel());
}
bool viewIs(const SceneClip& s, std::string_view label) {
    return s.currentLabel() == label;
}
bool anotherInspection(const SceneClip& s, std::string_view own) {
    return inspecting(s) && !viewIs(s, own);
}
int slotFrame(const SceneClip& s, std::string_view name) {
    auto* c = dynamic_cast<Clip*>(s.inventory().slot(name));
    return c ? c->currentFrame() : 0;
}
void setShown(SceneClip& s, std::string_view slot, bool shown) {
    if (DisplayObject* d = s.inventory().slot(slot)) {
        d->setVisible(shown);
    }
}
void showSlotFrame(SceneClip& s, std::string_view slot, int frame) {
    if (auto* c = dynamic_cast<Clip*>(s.inventory().slot(slot))) {
        c->gotoAndStop(frame);
    }
}
void setChildShown(SceneClip& s, std::string_view slot, std::string_view child, bool shown) {
    if (DisplayObject* d = s.inventory().slot(slot)) {
        if (DisplayObject* c = d->child(child)) {
            c->setVisible(shown);
        }
    }
}
// A guarded change: runs once per game, the guard remembers it.
template <class F> void once(bool& guard, F change) {
    if (!guard) {
        guard = true;
        change();
    }
}
} // namespace

const std::vector<PressRow>& pressTable() {
    auto plain = [](std::vector<std::string_view> slots, std::string_view opens) {
        return PressRow{
            std::move(slots), opens, {}, [](const SceneClip& s) { return inspecting(s); }};
    };
    static const std::vector<PressRow> rows{
        plain({"Bowl"}, "f5"),
        plain({"Pencilholder"}, "f7"),
        plain({"Bbox"}, "f9"),
        plain({"Redbox", "Redbox1"}, "f17"),
        plain({"Candle"}, "f20"),
        {{"Key1"},
         "f21",
         [](const SceneClip& s) { return viewIs(s, "f21") || viewIs(s, "f22"); },
         [](const SceneClip& s) { return anotherInspection(s, "f21") || MyVar::mkey_Taken; },
         OnOpen::KeyBox},
        {{"Light"},
         "f21",
         [](const SceneClip& s) { return slotFrame(s, "Light") != 2 || viewIs(s, "f23"); },
         [](const SceneClip& s) { return inspecting(s) || MyVar::mkey_Taken; }},
        plain({"Dril"}, "f24"),
        plain({"Bluebox"}, "f28"),
        plain({"Arrowbox", "Arrowbox1"}, "f30"),
        plain({"Abpaper", "Abpaper1"}, "f34"),
        plain({"Pinkbox"}, "f39"),
        plain({"Numberbox"}, "f47"),
        {{"Card30", "Card15", "Card45"},
         "f48",
         [](const SceneClip& s) {
             return MyVar::card15_hit || MyVar::card45_hit || MyVar::card30_hit || viewIs(s, "f48");
         },
         [](const SceneClip& s) { return anotherInspection(s, "f48"); },
         OnOpen::KeepSlot},
        {{"Card"},
         "f48",
         [](const SceneClip& s) { return viewIs(s, "f48"); },
         [](const SceneClip& s) { return anotherInspection(s, "f48"); }},
        plain({"Jewelbox"}, "f50"),
        plain({"Paper2469"}, "f51"),
    };
    return rows;
}

const std::vector<UseRow>& useTable() {
    using K = Precondition::Kind;
    const Precondition frame1{K::AtFrame1};
    const Precondition none{};
    static const std::vector<UseRow> rows{
        {"f9", {"Screwdriver"}, frame1, "door.hit", &MyVar::screwdriver_hit, {"door", 2}},
        {"f13",
         {"Diomand1"},
         frame1,
         "door.door1.hit",
         &MyVar::diomand1_hit,
         {"door.door1.a2", 2},
         FollowUp::Diamonds},
        {"f13",
         {"Diomand2"},
         none,
         "door.door1.hit",
         &MyVar::diomand2_hit,
         {"door.door1.a3", 2},
         FollowUp::Diamonds},
        {"f13",
         {"Diomand3"},
         none,
         "door.door1.hit",
         &MyVar::diomand3_hit,
         {"door.door1.a1", 2},
         FollowUp::Diamonds},
        {"f16", {"Knife"}, frame1, "door.hit", &MyVar::knife_hit, {"door", 2}},
        {"f20",
         {"Matchbox"},
         {K::AtLabel, "door", "a3"},
         "door.hit",
         &MyVar::matchbox_hit,
         {"door", 0, "a4"}},
        {"f21", {"Key1"}, none, "door.hit", &MyVar::key_hit, {"door.canKey", 2}},
        {"f21",
         {"Cutter"},
         {K::AtLabel, "door", "a5"},
         "door.hit",
         &MyVar::cutter_hit,
         {"door", 0, "a6"}},
        {"f22",
         {"Light", "Light2"},
         frame1,
         "door.hit",
         &MyVar::light_hit,
         {"door", 2},
         FollowUp::None,
         "Light"},
        {"f23", {"Mkey"}, frame1, "door.hit", &MyVar::mkey_hit, {"door", 2}},
        {"f24", {"Mkeyfit"}, frame1, "door.hit", &MyVar::mkeyfit_hit, {"door", 2}},
        {"f24",
         {"Feilen"},
         {K::AtLabel, "door", "a3"},
         "door.hit",
         &MyVar::feilen_hit,
         {"door", 0, "a4"}},
        {"f25",
         {"Finalkey"},
         {K::AtFrame1, "door.door1"},
         "door.door1.hit",
         &MyVar::finalkey_hit,
         {"door.door1", 2}},
        {"f36", {"Pinkball"}, frame1, "door", &MyVar::pink_hit, {"door.d1", 2}, FollowUp::Balls},
        {"f36", {"Redball"}, none, "door", &MyVar::red_hit, {"door.d2", 2}, FollowUp::Balls},
        {"f36", {"Yellowball"}, none, "door", &MyVar::yellow_hit, {"door.d3", 2}, FollowUp::Balls},
        {"f40", {"Silverkey"}, frame1, "door.hit", &MyVar::silverkey_hit, {"door", 0, "a6"}},
        {"f46", {"Icon1"}, frame1, "door", &MyVar::icon1_hit, {"door.d1", 2}, FollowUp::Icons},
        {"f46", {"Icon2"}, none, "door", &MyVar::icon2_hit, {"door.d2", 2}, FollowUp::Icons},
        {"f46", {"Icon3"}, none, "door", &MyVar::icon3_hit, {"door.d3", 2}, FollowUp::Icons},
        {"f48", {"Card30"}, frame1, "hit", &MyVar::card30_hit, {"door.d2", 2}},
        {"f48", {"Card15"}, none, "hit", &MyVar::card15_hit, {"door.d1", 2}},
        {"f48", {"Card45"}, none, "hit", &MyVar::card45_hit, {"door.d3", 2}},
        {"f49", {"Mainkey"}, frame1, "door.hit", &MyVar::mainkey_hit, {"door", 2}},
    };
    return rows;
}

void visfun(SceneClip& s) {
    if (MyVar::boxopen) {
        setShown(s, "Redbox1", true);
        setShown(s, "Redbox", false);
        once(MyVar::two, [&] {
            s.invSpliceFun(s.inventory().slot("Redbox"));
            s.andInvFunc(s.inventory().slot("Redbox1"));
        });
    } else {
        setShown(s, "Redbox1", false);
    }
}

void visfun1(SceneClip& s) {
    if (MyVar::arrowknow) {
        setShown(s, "Arrowbox1", true);
        once(MyVar::seven, [&] { s.andInvFunc(s.inventory().slot("Arrowbox1")); });
        setShown(s, "Arrowbox", false);
        s.invSpliceFun(s.inventory().slot("Arrowbox"));
    } else {
        setShown(s, "Arrowbox1", false);
    }
}

void visfun2(SceneClip& s) {
    if (MyVar::gg) {
        setShown(s, "Abpaper1", true);
        once(MyVar::three, [&] { s.andInvFunc(s.inventory().slot("Abpaper1")); });
        setShown(s, "Abpaper", false);
    } else if (MyVar::abpaperknow) {
        // The paper was closed before it had unfolded: it is still the folded paper that
        // is held, so that is the one to show.
        setShown(s, "Abpaper", true);
        setShown(s, "Abpaper1", false);
    } else {
        setShown(s, "Abpaper1", false);
    }
}

void visfun4(SceneClip& s) {
    setChildShown(s, "Card", "d3", MyVar::card45_hit);
    setChildShown(s, "Card", "d1", MyVar::card15_hit);
    setChildShown(s, "Card", "d2", MyVar::card30_hit);
}

void visfun5(SceneClip& s) {
    if (MyVar::mnkey && !MyVar::cutter_hit) {
        showSlotFrame(s, "Light", 2);
    } else if (MyVar::cutter_hit) {
        showSlotFrame(s, "Light", 3);
    }
}

const std::vector<CloseRow>& closeTable() {
    auto hideWhen = [](bool* flag, std::string_view slot) {
        return [flag, slot](SceneClip& s) { setShown(s, slot, !*flag); };
    };
    static const std::vector<CloseRow> rows{
        {"f5", hideWhen(&MyVar::matchbox_Taken, "Bowl")},
        {"f7", hideWhen(&MyVar::screwdriver_Taken, "Pencilholder")},
        {"f9", hideWhen(&MyVar::diomand1_Taken, "Bbox")},
        {"f17",
         [](SceneClip& s) {
             if (MyVar::feilen_Taken) {
                 setShown(s, "Redbox", false);
                 once(MyVar::five, [&] { s.invSpliceFun(s.inventory().slot("Redbox1")); });
             } else {
                 setShown(s, "Redbox", true);
                 visfun(s);
             }
         }},
        {"f20",
         [](SceneClip& s) {
             if (MyVar::light_Taken) {
                 setShown(s, "Candle", false);
                 setShown(s, "Light", true);
             } else {
                 setShown(s, "Candle", true);
             }
         }},
        {"f21",
         [](SceneClip& s) {
             if (MyVar::mkey_Taken) {
                 setShown(s, "Light", false);
                 return;
             }
             if (MyVar::matchbox_hit) {
                 setShown(s, "Light", true);
             }
             // A key shown again outside the held list would sit at its old cell, under
             // whatever item comes to that cell next, and nothing else opens the key box:
             // shown, it is held; gone, it is not.
             if (MyVar::matchbox_hit && MyVar::key_hit) {
                 setShown(s, "Key1", false);
                 s.invSpliceFun(s.inventory().slot("Key1"));
             } else if (MyVar::key_hit) {
                 setShown(s, "Key1", true);
                 if (!s.inventory().holds("Key1")) {
                     s.andInvFunc(s.inventory().slot("Key1"));
                 }
             }
             visfun5(s);
         }},
        {"f24",
         [](SceneClip& s) {
             if (MyVar::finalkey_Taken) {
                 setShown(s, "Dril", false);
                 s.invSpliceFun(s.inventory().slot("Dril"));
             } else {
                 setShown(s, "Dril", true);
             }
         }},
        {"f28", hideWhen(&MyVar::pinkball_Taken, "Bluebox")},
        {"f30",
         [](SceneClip& s) {
             if (MyVar::arrowopen) {
                 setShown(s, "Arrowbox1", false);
             } else {
                 setShown(s, "Arrowbox", true);
                 visfun1(s);
             }
         }},
        {"f34",
         [](SceneClip& s) {
             if (MyVar::number6257) {
                 setShown(s, "Abpaper1", false);
             } else {
                 setShown(s, "Abpaper", true);
                 setShown(s, "Abpaper1", false);
                 visfun2(s);
             }
         }},
        {"f39",
         [](SceneClip& s) {
             if (MyVar::silverkey_Taken) {
                 setShown(s, "Pinkbox", false);
                 // Its own guard: sharing the red box's guard would skip one of the two.
                 once(MyVar::pinkboxgone, [&] { s.invSpliceFun(s.inventory().slot("Pinkbox")); });
             } else {
                 setShown(s, "Pinkbox", true);
                 if (MyVar::pink) {
                     showSlotFrame(s, "Pinkbox", 2);
                 }
             }
         }},
        {"f47",
         [](SceneClip& s) {
             if (MyVar::mainkey_Taken && MyVar::card30_Taken) {
                 setShown(s, "Numberbox", false);
                 once(MyVar::eeee, [&] { s.invSpliceFun(s.inventory().slot("Numberbox")); });
             } else if (MyVar::finaldoor) {
                 setShown(s, "Numberbox", true);
                 showSlotFrame(s, "Numberbox", 2);
                 if (MyVar::mainkey_Taken) {
                     setChildShown(s, "Numberbox", "mainkey", false);
                 } else if (MyVar::card30_Taken) {
                     setChildShown(s, "Numberbox", "card30", false);
                 }
             } else {
                 setShown(s, "Numberbox", true);
             }
         }},
        {"f48",
         [](SceneClip& s) {
             if (MyVar::dooropen) {
                 setShown(s, "Card", false);
                 return;
             }
             setShown(s, "Card", true);
             once(MyVar::four, [&] { s.andInvFunc(s.inventory().slot("Card")); });
             visfun4(s);
         }},
        {"f50",
         [](SceneClip& s) {
             if (MyVar::dooropen) {
                 setShown(s, "Jewelbox", false);
                 return;
             }
             setShown(s, "Jewelbox", true);
             if (MyVar::jewel) {
                 showSlotFrame(s, "Jewelbox", 2);
                 if (MyVar::paper2469_Taken) {
                     setChildShown(s, "Jewelbox", "paper2469", false);
                 }
             }
         }},
        {"f51",
         [](SceneClip& s) {
             setShown(s, "Paper2469", true);
             if (MyVar::paper2469know) {
                 showSlotFrame(s, "Paper2469", 2);
             }
         }},
    };
    return rows;
}

} // namespace scene
