/*
 * Holds the rules for the bar's items as data: which view a press opens, where a dropped item
 * counts, which placed items complete a set, and what the bar shows after an inspection view
 * closes. ItemUse walks the tables in response to presses, releases and closes, and calls the
 * functions in their rows with the scene. Progress lives in the flags of GameState; the rules read
 * those flags and then show, hide, add or remove slots. The tables are built on first call, stay
 * for the life of the program and are handed out by const reference, so pointers to their rows
 * remain valid.
 */
#include "item_tables.h"

#include "inventory.h"
#include "scene_clip.h"
#include "views.h"

#include "platform/clip.h"
#include "platform/stage.h"
#include "state/game_state.h"

#include <stdexcept>

namespace scene {

using engine::Clip;
using engine::DisplayObject;
using engine::Event;
using engine::EventType;
using state::GameState;

// A label with no entry in the view table counts as no inspection view.
bool isInspectionView(std::string_view label) {
    const ViewInfo* v = view(label);
    return v && v->kind == ViewKind::Inspection;
}

namespace {
GameState& st(SceneClip& s) {
    return s.gameState();
}
const GameState& st(const SceneClip& s) {
    return s.gameState();
}
bool inspecting(const SceneClip& s) {
    return isInspectionView(s.shownView());
}
bool viewIs(const SceneClip& s, std::string_view label) {
    return s.shownView() == label;
}
// True in an inspection view other than the item's own. With own set to f48 it holds in f24, but
// neither in f48 itself nor on a wall.
bool anotherInspection(const SceneClip& s, std::string_view own) {
    return inspecting(s) && !viewIs(s, own);
}
// Gives 0 when the slot is absent or is no Clip. The Light's row compares the result with 2, so
// such a slot would be dragged, not opened.
int slotFrame(const SceneClip& s, std::string_view name) {
    auto* c = dynamic_cast<Clip*>(s.inventory().slot(name));
    return c ? c->currentFrame() : 0;
}
void setShown(SceneClip& s, std::string_view slot, bool shown) {
    s.showSlot(slot, shown);
}
void showSlotFrame(SceneClip& s, std::string_view slot, int frame) {
    if (auto* c = dynamic_cast<Clip*>(s.inventory().slot(slot))) {
        c->gotoAndStop(frame);
    }
}
// Does nothing when either the slot or the child is absent, so callers need not check first.
void setChildShown(SceneClip& s, std::string_view slot, std::string_view child, bool shown) {
    if (DisplayObject* d = s.inventory().slot(slot)) {
        if (DisplayObject* c = d->child(child)) {
            c->setVisible(shown);
        }
    }
}
// A guarded change: runs once per game, the guard remembers it.
template <class F> void once(bool& guard, F change) {
    // The guard is set before the change runs, so a change that led back here would not run twice.
    if (!guard) {
        guard = true;
        change();
    }
}
} // namespace

// The first row naming a slot decides for it, and a slot in no row, such as Knife, is dragged. The
// drag test is asked before the ignore test, so an item that may be dragged is dragged even where
// its ignore test would also hold.
const std::vector<PressRow>& pressTable() {
    // An item that only opens its view. The press is ignored while any inspection view is up,
    // since opening a second one would record the first as the view to return to.
    auto plain = [](std::vector<std::string_view> slots, std::string_view opens) {
        return PressRow{
            std::move(slots), opens, {}, [](const SceneClip& s) { return inspecting(s); }};
    };
    // Two slots lead to f21. Key1 opens it until it can be dragged there, and the Light opens it
    // only while its slot stands at frame 2 and the view is not f23; at frame 1 or 3 the Light is
    // dragged.
    static const std::vector<PressRow> rows{
        plain({"Bowl"}, "f5"),
        plain({"Pencilholder"}, "f7"),
        plain({"Bbox"}, "f9"),
        plain({"Redbox", "Redbox1"}, "f17"),
        plain({"Candle"}, "f20"),
        {{"Key1"},
         "f21",
         [](const SceneClip& s) { return viewIs(s, "f21") || viewIs(s, "f22"); },
         [](const SceneClip& s) { return anotherInspection(s, "f21") || st(s).smallKeyTaken; },
         OnOpen::KeyBox},
        {{"Light"},
         "f21",
         [](const SceneClip& s) { return slotFrame(s, "Light") != 2 || viewIs(s, "f23"); },
         [](const SceneClip& s) { return inspecting(s) || st(s).smallKeyTaken; }},
        plain({"Dril"}, "f24"),
        plain({"Bluebox"}, "f28"),
        plain({"Arrowbox", "Arrowbox1"}, "f30"),
        plain({"Abpaper", "Abpaper1"}, "f34"),
        plain({"Pinkbox"}, "f39"),
        plain({"Numberbox"}, "f47"),
        {{"Card30", "Card15", "Card45"},
         "f48",
         [](const SceneClip& s) {
             // Once one card is placed, the others no longer open f48 but are dragged from any
             // view. With Card15 in place, a press on Card45 on a wall starts a drag, and the
             // holder is then opened through the Card slot.
             return st(s).card15Placed || st(s).card45Placed || st(s).card30Placed ||
                    viewIs(s, "f48");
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

// No two rows share both a view and an item. That must stay so: the release tries each row without
// stopping at the first match, so a second matching row could run for the same drop.
const std::vector<UseRow>& useTable() {
    using K = Precondition::Kind;
    // Tests the default clip, the view's door; a row about another clip names it, as f25 does with
    // door.door1. In f9 the Screwdriver counts while door stands at frame 1, and its use then
    // sends door on to frame 2.
    const Precondition frame1{K::AtFrame1};
    const Precondition none{};
    // Rows of one view can form a chain through the state of its door: in f24 Mkeyfit needs frame
    // 1 and plays from frame 2, and Feilen counts only once the door stands at label a3, from
    // where it goes to a4.
    static const std::vector<UseRow> rows{
        {"f9", {"Screwdriver"}, frame1, "door.hit", &GameState::screwdriverUsed, {"door", 2}},
        {"f13",
         {"Diomand1"},
         frame1,
         "door.door1.hit",
         &GameState::diamond1Placed,
         {"door.door1.a2", 2},
         Set::Diamonds},
        {"f13",
         {"Diomand2"},
         none,
         "door.door1.hit",
         &GameState::diamond2Placed,
         {"door.door1.a3", 2},
         Set::Diamonds},
        {"f13",
         {"Diomand3"},
         none,
         "door.door1.hit",
         &GameState::diamond3Placed,
         {"door.door1.a1", 2},
         Set::Diamonds},
        {"f16", {"Knife"}, frame1, "door.hit", &GameState::knifeUsed, {"door", 2}},
        {"f20",
         {"Matchbox"},
         {.kind = K::AtLabel, .label = "a3"},
         "door.hit",
         &GameState::matchboxUsed,
         {.clip = "door", .label = "a4"}},
        {"f21", {"Key1"}, none, "door.hit", &GameState::keyInKeyBox, {"door.canKey", 2}},
        {"f21",
         {"Cutter"},
         {.kind = K::AtLabel, .label = "a5"},
         "door.hit",
         &GameState::cutterUsed,
         {.clip = "door", .label = "a6"}},
        {"f22",
         {"Light", "Light2"},
         frame1,
         "door.hit",
         &GameState::lightUsed,
         {"door", 2},
         Set::None,
         "Light"},
        {"f23", {"Mkey"}, frame1, "door.hit", &GameState::smallKeyUsed, {"door", 2}},
        {"f24", {"Mkeyfit"}, frame1, "door.hit", &GameState::keyBlankUsed, {"door", 2}},
        {"f24",
         {"Feilen"},
         {.kind = K::AtLabel, .label = "a3"},
         "door.hit",
         &GameState::fileUsed,
         {.clip = "door", .label = "a4"}},
        {"f25",
         {"Finalkey"},
         {.kind = K::AtFrame1, .clip = "door.door1"},
         "door.door1.hit",
         &GameState::finalKeyUsed,
         {"door.door1", 2}},
        {"f36",
         {"Pinkball"},
         frame1,
         "door",
         &GameState::pinkBallPlaced,
         {"door.d1", 2},
         Set::Balls},
        {"f36", {"Redball"}, none, "door", &GameState::redBallPlaced, {"door.d2", 2}, Set::Balls},
        {"f36",
         {"Yellowball"},
         none,
         "door",
         &GameState::yellowBallPlaced,
         {"door.d3", 2},
         Set::Balls},
        {"f40",
         {"Silverkey"},
         frame1,
         "door.hit",
         &GameState::silverKeyUsed,
         {.clip = "door", .label = "a6"}},
        {"f46", {"Icon1"}, frame1, "door", &GameState::icon1Placed, {"door.d1", 2}, Set::Icons},
        {"f46", {"Icon2"}, none, "door", &GameState::icon2Placed, {"door.d2", 2}, Set::Icons},
        {"f46", {"Icon3"}, none, "door", &GameState::icon3Placed, {"door.d3", 2}, Set::Icons},
        {"f48", {"Card30"}, frame1, "hit", &GameState::card30Placed, {"door.d2", 2}},
        {"f48", {"Card15"}, none, "hit", &GameState::card15Placed, {"door.d1", 2}},
        {"f48", {"Card45"}, none, "hit", &GameState::card45Placed, {"door.d3", 2}},
        {"f49", {"Mainkey"}, frame1, "door.hit", &GameState::mainKeyUsed, {"door", 2}},
    };
    return rows;
}

// The result refers to static storage. ItemUse::checkSet depends on this, because its delayed step
// keeps a reference to the set.
const ItemSet& itemSet(Set set) {
    using G = GameState;
    // The last two values are holdsInput and playsOn. Icons wait 300 ms with input held and then
    // play on from frame 2; Diamonds wait 500 ms without holding input and then stand still at
    // frame 2.
    static const ItemSet sets[] = {
        {Set::Balls,
         {&G::pinkBallPlaced, &G::redBallPlaced, &G::yellowBallPlaced},
         &G::allBallsPlaced,
         500,
         false,
         true},
        {Set::Icons,
         {&G::icon1Placed, &G::icon2Placed, &G::icon3Placed},
         &G::allIconsPlaced,
         300,
         true,
         true},
        {Set::Diamonds,
         {&G::diamond1Placed, &G::diamond2Placed, &G::diamond3Placed},
         &G::allDiamondsPlaced,
         500,
         false,
         false},
    };
    for (const ItemSet& s : sets) {
        if (s.set == set) {
            return s;
        }
    }
    // Set::None has no entry and ends here, so callers must test for it first, as ItemUse::use
    // does.
    throw std::logic_error("no such set of items");
}

// Visibility is set on each run, but the held list changes once: without the guard, a later
// refresh would add Redbox1 again. Before the lid is opened, only Redbox1 is touched, and showing
// Redbox is left to the caller.
void refreshRedBoxSlots(SceneClip& s) {
    if (st(s).redBoxLidOpened) {
        setShown(s, "Redbox1", true);
        setShown(s, "Redbox", false);
        once(st(s).redBoxSwapDone, [&] {
            s.removeFromBar("Redbox");
            s.addToBar("Redbox1");
        });
    } else {
        setShown(s, "Redbox1", false);
    }
}

void refreshArrowBoxSlots(SceneClip& s) {
    if (st(s).arrowClueSeen) {
        setShown(s, "Arrowbox1", true);
        // Only the adding is guarded. Hiding and removing Arrowbox are repeated on each refresh,
        // after closeArrowBox may have shown it again.
        once(st(s).openedArrowBoxAdded, [&] { s.addToBar("Arrowbox1"); });
        setShown(s, "Arrowbox", false);
        s.removeFromBar("Arrowbox");
    } else {
        setShown(s, "Arrowbox1", false);
    }
}

// The tests go from the latest state to the earliest, so paperUnfolded wins when both flags are
// set. With neither set, Abpaper keeps the visibility it had.
void refreshFoldedPaperSlots(SceneClip& s) {
    if (st(s).paperUnfolded) {
        setShown(s, "Abpaper1", true);
        once(st(s).unfoldedPaperAdded, [&] { s.addToBar("Abpaper1"); });
        setShown(s, "Abpaper", false);
    } else if (st(s).foldedPaperOpened) {
        // The paper was closed before it had unfolded: it is still the folded paper that
        // is held, so that is the one to show.
        setShown(s, "Abpaper", true);
        setShown(s, "Abpaper1", false);
    } else {
        setShown(s, "Abpaper1", false);
    }
}

// The children are named like the places in the f48 use rows, d1 for Card15, d2 for Card30 and d3
// for Card45, so the slot shows the same cards as the opened holder.
void refreshCardHolderSlot(SceneClip& s) {
    setChildShown(s, "Card", "d3", st(s).card45Placed);
    setChildShown(s, "Card", "d1", st(s).card15Placed);
    setChildShown(s, "Card", "d2", st(s).card30Placed);
}

// The frame also decides what the Light can do. At frame 1 it can be used in f22, at frame 2 a
// press opens f21, and at frame 3 it is dragged again but f22 no longer accepts it. With neither
// flag set the frame is left alone.
void refreshLightSlot(SceneClip& s) {
    if (st(s).keyBoxUnlocked && !st(s).cutterUsed) {
        showSlotFrame(s, "Light", 2);
    } else if (st(s).cutterUsed) {
        showSlotFrame(s, "Light", 3);
    }
}

namespace {
void closeRedBox(SceneClip& s) {
    // Redbox1 needs no hiding here, because the press that opened the view already hid it; it only
    // has to leave the held list, once.
    if (st(s).fileTaken) {
        setShown(s, "Redbox", false);
        once(st(s).emptiedRedBoxRemoved, [&] { s.removeFromBar("Redbox1"); });
    } else {
        // Shown first as the starting point; the refresh then hides it again if the lid has been
        // opened, so the two calls must keep this order.
        setShown(s, "Redbox", true);
        refreshRedBoxSlots(s);
    }
}

void closeCandle(SceneClip& s) {
    // Once the light is taken, the Light slot appears in place of the Candle. Only visibility
    // changes here, not the held list.
    if (st(s).lightTaken) {
        setShown(s, "Candle", false);
        setShown(s, "Light", true);
    } else {
        setShown(s, "Candle", true);
    }
}

void closeKeyBox(SceneClip& s) {
    // With the small key taken the light has no further use, so this case comes first and skips
    // the steps that would show it again.
    if (st(s).smallKeyTaken) {
        setShown(s, "Light", false);
        return;
    }
    // Opening f21 hid the Light, so it is brought back here, but only if the matchbox has already
    // been used in f20.
    if (st(s).matchboxUsed) {
        setShown(s, "Light", true);
    }
    // A key shown again outside the held list would sit at its old cell, under
    // whatever item comes to that cell next, and nothing else opens the key box:
    // shown, it is held; gone, it is not.
    if (st(s).matchboxUsed && st(s).keyInKeyBox) {
        setShown(s, "Key1", false);
        s.removeFromBar("Key1");
    } else if (st(s).keyInKeyBox) {
        setShown(s, "Key1", true);
        // Using the key took it out of the held list, so it has to be added again; the test keeps
        // a second close from adding it twice.
        if (!s.inventory().holds("Key1")) {
            s.addToBar("Key1");
        }
    }
    refreshLightSlot(s);
}

void closeDrill(SceneClip& s) {
    if (st(s).finalKeyTaken) {
        setShown(s, "Dril", false);
        s.removeFromBar("Dril");
    } else {
        setShown(s, "Dril", true);
    }
}

void closeArrowBox(SceneClip& s) {
    if (st(s).arrowLockSolved) {
        setShown(s, "Arrowbox1", false);
    } else {
        // The closed picture is the starting point, and the refresh replaces it with Arrowbox1
        // once the clue has been seen. Swapping the calls would leave both showing.
        setShown(s, "Arrowbox", true);
        refreshArrowBoxSlots(s);
    }
}

void closeFoldedPaper(SceneClip& s) {
    if (st(s).digitGridSolved) {
        setShown(s, "Abpaper1", false);
    } else {
        // Resets to the folded paper, then lets the refresh swap in the unfolded one if it got
        // that far.
        setShown(s, "Abpaper", true);
        setShown(s, "Abpaper1", false);
        refreshFoldedPaperSlots(s);
    }
}

void closePinkBox(SceneClip& s) {
    if (st(s).silverKeyTaken) {
        setShown(s, "Pinkbox", false);
        // Its own guard: sharing the red box's guard would skip one of the two.
        once(st(s).emptiedPinkBoxRemoved, [&] { s.removeFromBar("Pinkbox"); });
    } else {
        setShown(s, "Pinkbox", true);
        if (st(s).pinkBoxOpened) {
            showSlotFrame(s, "Pinkbox", 2);
        }
    }
}

void closeNumberBox(SceneClip& s) {
    // The box holds two things and leaves the bar only when both are taken. With just one gone it
    // stays, so the other can still be fetched.
    if (st(s).mainKeyTaken && st(s).card30Taken) {
        setShown(s, "Numberbox", false);
        once(st(s).emptiedNumberBoxRemoved, [&] { s.removeFromBar("Numberbox"); });
    } else if (st(s).numberWheelsSolved) {
        setShown(s, "Numberbox", true);
        showSlotFrame(s, "Numberbox", 2);
        // One else-if is enough, since both taken was dealt with above: at most one of the two
        // children has to be hidden.
        if (st(s).mainKeyTaken) {
            setChildShown(s, "Numberbox", "mainkey", false);
        } else if (st(s).card30Taken) {
            setChildShown(s, "Numberbox", "card30", false);
        }
    } else {
        setShown(s, "Numberbox", true);
    }
}

void closeCardHolder(SceneClip& s) {
    if (st(s).cardLockSolved) {
        setShown(s, "Card", false);
        return;
    }
    setShown(s, "Card", true);
    // The holder is not in the bar until f48 is first closed. A card opens it before that, and
    // afterwards the Card slot does.
    once(st(s).cardHolderAdded, [&] { s.addToBar("Card"); });
    refreshCardHolderSlot(s);
}

void closeJewelBox(SceneClip& s) {
    // The same flag retires the card holder and this box, each at the next close of its own view.
    if (st(s).cardLockSolved) {
        setShown(s, "Jewelbox", false);
        return;
    }
    setShown(s, "Jewelbox", true);
    if (st(s).jewelBoxOpened) {
        showSlotFrame(s, "Jewelbox", 2);
        // The note inside the opened box is a child of this slot, separate from the Paper2469
        // slot, so it is hidden here once taken.
        if (st(s).wheelNoteTaken) {
            setChildShown(s, "Jewelbox", "paper2469", false);
        }
    }
}

// No flag takes the note away: it comes back after each close, at frame 2 once its clue has been
// seen.
void closeWheelNote(SceneClip& s) {
    setShown(s, "Paper2469", true);
    if (st(s).wheelClueSeen) {
        showSlotFrame(s, "Paper2469", 2);
    }
}
} // namespace

// Rows that name emptied and slot leave refresh null, and closeInspection picks the path by that,
// so such a row must set both. For f5, Bowl is shown while matchboxTaken is false and hidden once
// it is true. Each view the press table opens needs a row, or a slot hidden on opening would stay
// hidden.
const std::vector<CloseRow>& closeTable() {
    // view; the rule, or the slot hidden once the flag is set and shown while it is not
    static const std::vector<CloseRow> rows{
        {.view = "f5", .emptied = &GameState::matchboxTaken, .slot = "Bowl"},
        {.view = "f7", .emptied = &GameState::screwdriverTaken, .slot = "Pencilholder"},
        {.view = "f9", .emptied = &GameState::diamond1Taken, .slot = "Bbox"},
        {"f17", closeRedBox},
        {"f20", closeCandle},
        {"f21", closeKeyBox},
        {"f24", closeDrill},
        {.view = "f28", .emptied = &GameState::pinkBallTaken, .slot = "Bluebox"},
        {"f30", closeArrowBox},
        {"f34", closeFoldedPaper},
        {"f39", closePinkBox},
        {"f47", closeNumberBox},
        {"f48", closeCardHolder},
        {"f50", closeJewelBox},
        {"f51", closeWheelNote},
    };
    return rows;
}

} // namespace scene
