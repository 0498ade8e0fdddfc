/*
 * Turns the rows of the room into the scene's part of the class table: each entry pairs a clip
 * class with a factory for its behaviour and a function that lists what the library must hold for
 * it. sceneClasses starts with the scene and its extra panels, then roomClasses adds the entries
 * that come from rows. The factories and needs functions run long after the table is built, and
 * many keep references into the row tables, so those tables must stay in place for as long as the
 * class table does.
 */
#include "scene_classes.h"

#include "scene/pickup.h"
#include "scene/scene_clip.h"
#include "scene/views.h"

#include "room_assembly.h"

#include "extras/catalogue_panel.h"
#include "extras/walkthrough_panel.h"
#include "room/hinged_fixture.h"
#include "room/indicators.h"
#include "room/wall_switch.h"
#include <algorithm>

namespace game {

using scene::PlainHolder;
using scene::SceneClip;
using scene::ViewInfo;
using scene::ViewKind;
using scene::views;

namespace {
std::string str(std::string_view s) {
    return std::string(s);
}

// The room's rows that the scene itself reaches by name.
void roomNeeds(assets::ClassNeeds& n) {
    // An object without a hotspot asks for nothing on its wall.
    for (const rows::WallObject& o : rows::wallObjects()) {
        if (!o.hotspot.empty()) {
            n.instances.push_back(str(o.wall) + ":" + str(o.hotspot));
        }
    }
    // An object with a holder is passed over because it stands inside the holder's clip and not
    // directly on the view; roomClasses asks for it there, in the holder's own class.
    for (const scene::PickupRow& p : scene::pickups()) {
        if (p.holder.empty()) {
            n.instances.push_back(str(p.view) + ":" + str(p.object));
        }
    }
    for (const rows::Placement& p : placements()) {
        n.instances.push_back(str(p.view) + ":" + str(p.name) +
                              (p.inner.empty() ? "" : "." + str(p.inner)));
    }
    // Only whether a wrapper is set counts here, not its text: the path is "view:door" without one
    // and "view:box.door" with one. On the wall, fixture 8 is "twin8", or "twin8.twin" when its
    // twin is wrapped.
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        n.instances.push_back(str(f.view) + (f.wrapper.empty() ? ":door" : ":box.door"));
        n.instances.push_back(str(f.wall) + ":twin" + std::to_string(f.number) +
                              (f.twinWrapper.empty() ? "" : ".twin"));
    }
    for (const rows::SlotRow& slot : rows::slots()) {
        n.instances.push_back(str(scene::Inventory::kBar) + "." + str(slot.name));
        for (const rows::SlotPart& part : slot.parts) {
            std::string frame = part.frame ? "@" + std::to_string(part.frame) : "";
            n.instances.push_back(str(scene::Inventory::kBar) + "." + str(slot.name) + frame + "." +
                                  str(part.name));
        }
    }
}

assets::ClassNeeds sceneNeeds() {
    // The clip must have one frame more than there are views: 30 views ask for 31 frames.
    assets::ClassNeeds n{SceneClip::kClassName, static_cast<int>(views().size()) + 1, {}, {}};
    for (const ViewInfo& v : views()) {
        // The 0 gives no frame number for the label, and namesDoc then prints the label alone.
        n.labels.emplace_back(str(v.label), 0);
        std::string at = str(v.label) + ":";
        // Walls and close-ups share one case, so a close-up also needs both side arrows and a wall
        // also needs the down button. A returning view names its own button in its row.
        switch (v.kind) {
        case ViewKind::Wall:
        case ViewKind::CloseUp:
            for (const char* arrow : {scene::Navigation::kLeftArrow, scene::Navigation::kRightArrow,
                                      scene::Navigation::kDownButton}) {
                n.instances.push_back(at + arrow);
            }
            break;
        case ViewKind::Inspection:
            n.instances.push_back(at + scene::Navigation::kCloseInspection);
            break;
        case ViewKind::Returning:
            n.instances.push_back(at + str(v.returnButton));
            break;
        }
    }
    roomNeeds(n);
    using H = scene::HelpMenu;
    using I = scene::Inventory;
    using C = extras::CataloguePanel;
    using W = extras::WalkthroughPanel;
    auto in = [](std::string_view parent, std::string_view child) {
        return str(parent) + "." + str(child);
    };
    // These paths carry no view label, unlike the ones above. The help button is asked for twice,
    // once inside the bar and once on the scene itself, and both must be there.
    for (const std::string& always : {in(I::kBar, I::kBackground),
                                      in(I::kBar, H::kHelpButton),
                                      str(I::kLeftArrow),
                                      str(I::kRightArrow),
                                      str(I::kPlaceMarker),
                                      str(I::kHiddenMarker),
                                      str(H::kHelpButton),
                                      str(scene::GameClock::kText),
                                      in(H::kMenu, H::kClose),
                                      in(H::kMenu, H::kMoreGames),
                                      in(H::kMenu, H::kWalkthrough),
                                      in(H::kMenu, H::kSound),
                                      in(H::kMenu, H::kInstructions),
                                      in(H::kMenu, H::kHint),
                                      in(H::kMenu, H::kHintText),
                                      in(H::kInstructionsPanel, H::kClose),
                                      in(H::kWalkthroughPanel, W::kClose),
                                      in(H::kWalkthroughPanel, W::kPlayerHolder),
                                      in(H::kChooser, H::kChooserClose),
                                      in(H::kCatalogue, C::kClose),
                                      in(H::kCatalogue, C::kLoading),
                                      in(H::kCatalogue, C::kTitles),
                                      str(H::kVideoLoader)}) {
        n.instances.push_back(always);
    }
    // The numbered names run from 1 up to and including the count, so raising kCategories makes
    // the library owe another button; kShown does the same for the catalogue's places below.
    for (int k = 1; k <= H::kCategories; ++k) {
        n.instances.push_back(in(H::kChooser, H::kCategory + std::to_string(k)));
    }
    for (int k = 1; k <= C::kShown; ++k) {
        n.instances.push_back(in(H::kCatalogue, C::kPlace + std::to_string(k)));
    }
    return n;
}

// A class that needs nothing of the library but its frames.
std::function<assets::ClassNeeds()> plainNeeds(std::string_view clipClass, int frames) {
    // The name is copied into the closure because the view may not outlive the call: roomClasses
    // passes a local string for each slot, and the needs are asked for much later.
    return [clipClass = str(clipClass), frames] {
        return assets::ClassNeeds{clipClass, frames, {}, {}};
    };
}

// Each call of the factory builds a new T with no arguments; classes that need a flag or a row get
// a lambda of their own in roomClasses.
template <class T> engine::ClipLibrary::Factory make() {
    return [] { return std::make_shared<T>(); };
}

// A fixture's labels on their frames, its tap targets on the frames where they act, its
// content where it is offered, the sockets on its closed leaf.
assets::ClassNeeds fixtureNeeds(const room::HingedFixture& f, bool twin) {
    // The closed leaf and its twin share the frame of a2, but the twin's later labels come from
    // twinFrame. In both, a5 also serves as the frame count, so that label is on the last frame.
    const room::HingeFrames& fr = f.frames;
    int a3 = twin ? room::twinFrame(f, room::HingeFrame::Open) : fr.a3;
    int a4 = twin ? room::twinFrame(f, room::HingeFrame::Closing) : fr.a4;
    int a5 = twin ? room::twinFrame(f, room::HingeFrame::ClosedAgain) : fr.a5;
    assets::ClassNeeds n{str(twin ? f.twinClass : f.clipClass),
                         a5,
                         {{"a2", fr.a2}, {"a3", a3}, {"a4", a4}, {"a5", a5}},
                         {"a3:" + str(f.content)}};
    if (f.unlockRelease) {
        n.labels.emplace_back("a6", 2);
    }
    // Matching against the class name chosen above lets one loop serve both clips: the leaf finds
    // its sockets through holder, the twin through twinHolder.
    for (const room::Socket& k : room::sockets()) {
        if (k.holder == n.className || k.twinHolder == n.className) {
            n.instances.push_back(str(k.instance));
        }
    }
    // The twin owes no lock controls, tap targets or keyhole; those are asked of the leaf alone.
    if (twin) {
        return n;
    }
    {
        for (const rows::Item& it : fixtureControls(f)) {
            if (!it.name.empty()) {
                n.instances.push_back(str(it.name));
            }
        }
    }
    // For fixture 8 the tag is "d8": "d8open" is needed only if a tap opens it, while "a3:d8close"
    // and "a5:d8again" are needed however it opens.
    std::string tag = "d" + std::to_string(f.number);
    if (f.opening == room::Opening::Tap) {
        n.instances.push_back(tag + "open");
    }
    n.instances.emplace_back("a3:" + tag + "close");
    n.instances.push_back("a5:" + tag + "again");
    // A keyhole of no width means the fixture has none, so no "hit" instance is asked for.
    if (f.keyhole.w > 0) {
        n.instances.emplace_back("hit");
    }
    return n;
}

// A drawn clip's frames and labels, and its named items on the first frame they stand on.
assets::ClassNeeds drawnNeeds(const rows::DrawnClip& d) {
    assets::ClassNeeds n{str(d.clipClass), d.frames, {}, {}};
    for (const rows::Label& l : d.labels) {
        n.labels.emplace_back(str(l.name), l.frame);
    }
    for (const rows::Layer& l : d.layers) {
        for (const rows::Item& it : l.items) {
            // An item without a name cannot be looked up, so the library owes nothing for it.
            if (it.name.empty()) {
                continue;
            }
            // Takes what stands before the first dash: "3-7" gives "3", and "5" has no dash and
            // stays whole. An empty range counts as frame 1.
            std::string first =
                it.frames.empty() ? "1" : str(it.frames.substr(0, it.frames.find('-')));
            n.instances.push_back(first + ":" + str(it.name));
        }
    }
    for (const room::Socket& k : room::sockets()) {
        if (k.holder == d.clipClass) {
            n.instances.push_back(str(k.instance));
        }
    }
    return n;
}

// The generic clips of the room, one per row: plain holders, the walls' indicators, the
// slots of the bar.
void roomClasses(std::vector<GameClass>& all) {
    for (const rows::LooseObject& l : rows::looseObjects()) {
        // Looks for loose objects that can be picked up and sit in a holder; one with no pickup
        // row, or with no holder, needs no class of its own.
        const scene::PickupRow* p = scene::pickupFor(l.object);
        if (!p || p->holder.empty()) {
            continue;
        }
        // The closures keep a view of the object's name, not a copy, so the row's text must live
        // as long as the class table. The holder's name is copied.
        std::string_view object = l.object;
        std::string holder = str(p->holder);
        all.push_back({holder, [object] { return std::make_shared<PlainHolder>(object); },
                       [holder, object] {
                           return assets::ClassNeeds{holder, 1, {}, {str(object)}};
                       }});
    }
    for (const rows::WallObject& o : rows::wallObjects()) {
        // The flag is copied out so that the factory carries the value itself and does not refer
        // back to the row.
        state::Flag flag = o.flag;
        switch (o.indicator) {
        case rows::Indicator::None:
            break;
        case rows::Indicator::HideWhenTaken:
            all.push_back({str(o.clipClass),
                           [flag] { return std::make_shared<room::HideWhenTaken>(flag); },
                           plainNeeds(o.clipClass, 1)});
            break;
        case rows::Indicator::TwoState:
            all.push_back({str(o.clipClass),
                           [flag] { return std::make_shared<room::TwoState>(flag); },
                           plainNeeds(o.clipClass, 2)});
            break;
        }
    }
    // The closures below hold a reference to the row itself, not to a loop copy, so
    // hingedFixtures() must hand out rows that stay where they are. The same holds for the sockets
    // and drawn clips further down.
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        engine::ClipLibrary::Factory play;
        // A lock replaces only the behaviour of the leaf. The twin is a FixtureTwinClip either
        // way, and fixtureNeeds adds the lock's controls to what the leaf owes.
        if (const FixtureLock* lock = fixtureLock(f)) {
            play = [&f, lock] { return lock->make(f); };
        } else {
            play = [&f] { return std::make_shared<room::HingedFixtureClip>(f); };
        }
        all.push_back({str(f.clipClass), play, [&f] { return fixtureNeeds(f, false); }});
        all.push_back({str(f.twinClass),
                       [&f] { return std::make_shared<room::FixtureTwinClip>(f); },
                       [&f] { return fixtureNeeds(f, true); }});
        // Every fixture's content must have a pickup row, since its flag is read from that row
        // while the table is being built.
        state::Flag taken = scene::pickupFor(f.content)->flag;
        all.push_back({str(f.contentIndicator),
                       [taken] { return std::make_shared<room::HideWhenTaken>(taken); },
                       plainNeeds(f.contentIndicator, 1)});
    }
    for (const room::Socket& k : room::sockets()) {
        // The rest frame is both the socket's last frame and the place of its a3 label, so one
        // constant sets the two.
        all.push_back({str(k.clipClass), [&k] { return std::make_shared<room::SocketClip>(k); },
                       [&k] {
                           return assets::ClassNeeds{str(k.clipClass),
                                                     room::kSocketRest,
                                                     {{"a3", room::kSocketRest}},
                                                     {}};
                       }});
        // A socket may have no twin. Where it has one, the twin is driven by the flag alone, and
        // its length and a3 label both come from twinA3.
        if (!k.twinClass.empty()) {
            state::Flag flag = k.flag;
            all.push_back(
                {str(k.twinClass), [flag] { return std::make_shared<room::SocketTwin>(flag); },
                 [&k] {
                     return assets::ClassNeeds{str(k.twinClass), k.twinA3, {{"a3", k.twinA3}}, {}};
                 }});
        }
    }
    for (const room::HiddenWhenTaken& hw : room::hiddenWhenTaken()) {
        state::Flag taken = hw.taken;
        all.push_back({str(hw.clipClass),
                       [taken] { return std::make_shared<room::HideWhenTaken>(taken); },
                       plainNeeds(hw.clipClass, 1)});
    }
    for (const room::ShownWhen& sw : room::shownWhenFlag()) {
        state::Flag flag = sw.flag;
        all.push_back({str(sw.clipClass),
                       [flag] { return std::make_shared<room::ShowWhenFlag>(flag); },
                       plainNeeds(sw.clipClass, 1)});
    }
    for (const rows::DrawnClip& d : drawnClips()) {
        auto* factory = d.make;
        engine::ClipLibrary::Factory f;
        // A drawn clip whose row names no maker is played by Still.
        if (factory) {
            f = [factory] { return factory(); };
        } else {
            f = make<room::Still>();
        }
        all.push_back({str(d.clipClass), f, [&d] { return drawnNeeds(d); }});
    }
    for (const rows::SlotRow& slot : rows::slots()) {
        std::string cls = "Slot" + str(slot.name);
        // One frame for each picture, but never fewer than one: a slot with no pictures asks for 1
        // frame, a slot with three asks for 3.
        int frames = std::max<int>(1, static_cast<int>(slot.pictures.size()));
        all.push_back({cls, make<room::Still>(), plainNeeds(cls, frames)});
    }
}
} // namespace

// The panels list their inner instances here as well as in sceneNeeds, which reaches them through
// the scene; the failed notes are asked for only here. A name that changes in a panel therefore
// affects both lists.
std::vector<GameClass> sceneClasses() {
    std::vector<GameClass> all{
        {SceneClip::kClassName, make<SceneClip>(), sceneNeeds},
        {extras::WalkthroughPanel::kClassName, make<extras::WalkthroughPanel>(),
         [] {
             using W = extras::WalkthroughPanel;
             return assets::ClassNeeds{
                 W::kClassName, 1, {}, {W::kPlayerHolder, W::kClose, W::kFailedNote}};
         }},
        {extras::CataloguePanel::kClassName, make<extras::CataloguePanel>(),
         [] {
             using C = extras::CataloguePanel;
             return assets::ClassNeeds{
                 C::kClassName, 1, {}, {C::kClose, C::kLoading, C::kFailedNote, C::kTitles}};
         }},
        {extras::CataloguePanel::kLabelClass, make<room::Still>(),
         [] {
             using C = extras::CataloguePanel;
             return assets::ClassNeeds{C::kLabelClass, 1, {}, {C::kLabelText}};
         }},
    };
    roomClasses(all);
    return all;
}

} // namespace game
