#include "scene_classes.h"

#include "scene/pickup.h"
#include "scene/scene_clip.h"
#include "scene/views.h"

#include "extras/catalogue_panel.h"
#include "extras/walkthrough_panel.h"
#include "room/wall_switch.h"
#include "state/my_var.h"

namespace game {

using scene::HotspotInfo;
using scene::hotspots;
using scene::kSlotCatalogue;
using scene::PlainHolder;
using scene::ReturnButtonInfo;
using scene::returnButtons;
using scene::SceneClip;
using scene::ViewInfo;
using scene::ViewKind;
using scene::views;
using state::MyVar;

namespace {
assets::ClassNeeds sceneNeeds() {
    assets::ClassNeeds n{SceneClip::kClassName, static_cast<int>(views().size()) + 1, {}, {}};
    for (const ViewInfo& v : views()) {
        n.labels.emplace_back(std::string(v.label), 0);
        std::string at = std::string(v.label) + ":";
        switch (v.kind) {
        case ViewKind::Wall:
        case ViewKind::CloseUp:
            for (const char* arrow : {"leftbtn", "rightbtn", "downbtn"}) {
                n.instances.push_back(at + arrow);
            }
            break;
        case ViewKind::Inspection:
            n.instances.push_back(at + "closebtn");
            break;
        case ViewKind::Returning:
            break;
        }
    }
    for (const HotspotInfo& h : hotspots()) {
        n.instances.push_back(std::string(h.wall) + ":" + std::string(h.name));
    }
    for (const ReturnButtonInfo& r : returnButtons()) {
        n.instances.push_back(std::string(r.view) + ":" + std::string(r.name));
    }
    for (std::string_view slot : kSlotCatalogue) {
        n.instances.push_back("speedControl." + std::string(slot));
    }
    for (const char* always : {"speedControl.invBg",
                               "speedControl.helpBut",
                               "Larrow",
                               "Rarrow",
                               "refInvMc",
                               "invmc",
                               "helpBut",
                               "times",
                               "HelpMc.clsBtn",
                               "HelpMc.mgame",
                               "HelpMc.wthrwMc",
                               "HelpMc.musicMc",
                               "HelpMc.instMc",
                               "instMc.clsBtn",
                               "wthrough1.wclsBtn",
                               "wthrough1.vLoad",
                               "catMc.it1",
                               "catMc.it2",
                               "catMc.it3",
                               "catMc.it4",
                               "catMc.closeBtn",
                               "moreMc.closeBtn",
                               "moreMc.loadingMc",
                               "moreMc.nameCont",
                               "vidLoader"}) {
        n.instances.push_back(always);
    }
    for (int k = 1; k <= 10; ++k) {
        n.instances.push_back("moreMc.refMc" + std::to_string(k));
    }
    n.instances.push_back("f27:darkbox");
    n.instances.push_back("f42:wallSwitch");
    n.instances.push_back("main:exitDoor.door");
    for (const char* slot : {"Jewelbox@2.paper2469", "Numberbox@2.mainkey", "Numberbox@2.card30",
                             "Card.d1", "Card.d2", "Card.d3"}) {
        n.instances.push_back("speedControl." + std::string(slot));
    }
    return n;
}

game::GameClass holder(std::string_view className, std::string_view object) {
    return {std::string(className),
            [object] { return std::make_shared<PlainHolder>(object); },
            {std::string(className), 1, {}, {std::string(object)}}};
}

// A wall's picture of an object that hides once the object is taken.
game::GameClass hideWhenTaken(std::string_view className, bool* flag) {
    return {std::string(className),
            [flag] { return std::make_shared<room::HideWhenTaken>(flag); },
            {std::string(className), 1, {}, {}}};
}

template <class T> engine::ClipLibrary::Factory make() {
    return [] { return std::make_shared<T>(); };
}
} // namespace

std::vector<game::GameClass> sceneClasses() {
    std::vector<game::GameClass> all{
        {SceneClip::kClassName, make<SceneClip>(), sceneNeeds()},
        {extras::WalkthroughPanel::kClassName,
         make<extras::WalkthroughPanel>(),
         {extras::WalkthroughPanel::kClassName, 1, {}, {"vLoad", "wclsBtn"}}},
        {extras::CataloguePanel::kClassName,
         make<extras::CataloguePanel>(),
         {extras::CataloguePanel::kClassName, 1, {}, {"closeBtn", "loadingMc", "nameCont"}}},
        {extras::CataloguePanel::kLabelClass,
         make<room::Still>(),
         {extras::CataloguePanel::kLabelClass, 1, {}, {"imgTxt"}}},
        {room::WallSwitch::kClassName,
         make<room::WallSwitch>(),
         {room::WallSwitch::kClassName, 2, {}, {"mc"}}},
        {"Symbol151_369",
         [] { return std::make_shared<room::TwoState>(&MyVar::switchon); },
         {"Symbol151_369", 2, {}, {}}},
        {room::ExitDoor::kClassName,
         make<room::ExitDoor>(),
         {room::ExitDoor::kClassName, room::ExitDoor::kOpen, {}, {}}},
        // The plain item holders: each offers one item.
        holder("Symbol210_679", "bowl"),
        holder("Symbol1copy17_687", "pencilholder"),
        holder("Symbol2copy23_693", "bbox"),
        holder("zx784_783", "knife"),
        holder("kmghjfgh_804", "dril"),
        holder("Symbol1copy25_942", "abpaper"),
        holder("Symbol12copy11_988", "icon1"),
        hideWhenTaken("Symbol217_287", &MyVar::bowl_Taken),
        hideWhenTaken("Symbol218_487", &MyVar::pencilholder_Taken),
        hideWhenTaken("Symbol188_358", &MyVar::bbox_Taken),
        hideWhenTaken("Symbol235_784", &MyVar::knife_Taken),
        hideWhenTaken("Symbol27_302", &MyVar::dril_Taken),
        hideWhenTaken("Symbol268_910", &MyVar::darkbox_Taken),
        hideWhenTaken("Symbol1copy47_325", &MyVar::abpaper_Taken),
        hideWhenTaken("Symbol1copy62_297", &MyVar::icon1_Taken),
    };
    for (std::string_view slot : kSlotCatalogue) {
        std::string cls = "Slot" + std::string(slot);
        all.push_back({cls, make<room::Still>(), {cls, 1, {}, {}}});
    }
    return all;
}

} // namespace game
