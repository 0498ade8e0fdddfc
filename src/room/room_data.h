#pragma once

#include "rows/room_rows.h"
#include "state/game_state.h"

#include <vector>

// The room's own clips as rows: the hinged fixtures, the sockets, the containers, the chain
// from the candle to the jewel box, the diamond panel, the wall switch and the exit door.
namespace room {

using rows::DrawnClip;
using rows::instance;
using rows::Item;
using rows::Keyframe;
using rows::Label;
using rows::Layer;
using rows::make;
using rows::picture;
using rows::Placement;
using rows::tapArea;
using rows::textField;

// The frames of a hinged fixture's cycle: frame 1 closed, "a2" the opening run with the
// frame that gives input back, "a3" open, "a4" the closing run and its release frame,
// "a5" closed again.
struct HingeFrames {
    int a2, openRelease, a3, a4, closeRelease, a5;
};

// What starts a fixture's opening run.
enum class Opening {
    Tap,      // the player taps `dNopen`
    Outside,  // the item use: a key on its lock, or the last of its sockets filled
    Puzzle,   // the puzzle lock it also is; its frame 1 belongs to the puzzle
    ByItself, // its first showing after `trigger`: `condition` is then the once-flag
};

// How the leaf moves over the opening as the runs play.
enum class Motion {
    SwingLeft,  // a door hinged on its left edge
    SwingRight, // hinged on its right edge
    LiftUp,     // a lid or flap hinged at the top
    SlideDown,  // a drawer front coming forward and down
};

// A twin that carries its fixture's start rule: how its run plays.
enum class TwinRun {
    None,   // the twin only shows; its run frames are never reached
    Loud,   // the run clears the fixture's flags, blocks input and plays "door", as its fixture's
    Silent, // the run has no scripts
};

// A door, lid, flap or drawer that opens, closes and opens again, and its passive twin,
// which shows the same state on the wall of the fixture's close-up. Fixture N keeps its
// state in the registry flags `doorN_open` (or `condition`), `doorN_close`, `doorN_again`.
struct HingedFixture {
    int number;
    std::string_view clipClass;
    std::string_view twinClass;
    Opening opening;
    state::Flag condition;             // shows "a3" on frame 1 while set
    state::Flag closed;                // `doorN_close`
    state::Flag again;                 // `doorN_again`
    std::string_view content;          // the pickup object inside (its pickup row)
    std::string_view contentIndicator; // the twin's picture of it, hidden once taken
    HingeFrames frames;
    int twinA3 = 0; // 0: as the fixture
    int twinA5 = 0;
    state::Flag trigger = nullptr;    // ByItself: what starts it
    std::string_view startLabel = ""; // ByItself: the run starts here ("" frame 2)
    bool restoreByPlaying = false;    // ByItself: restored by playing from "a3"
    bool twinStartsToo = false;       // the twin carries the start rule
    TwinRun twinRun = TwinRun::None;
    std::string_view removedOnOpening = ""; // a slot the opening run takes out of the bar
    int unlockRelease = 0; // the unlock run "a6" (frame 2) gives input back here, into "a2"

    // Where it stands and how it looks (the view's space, 800 x 400).
    std::string_view view;
    engine::Rect doorway; // the opening: the leaf covers it, the inside is drawn there
    Motion motion;
    engine::Point contentAt; // centre of the content's picture
    double contentSize;
    std::string_view wall;             // where the twin stands
    engine::Rect twinDoorway;          // on the wall: where the fixture's opening is seen
    std::string_view wrapper = "";     // a container class the fixture stands in
    std::string_view twinWrapper = ""; // and its twin
    engine::Rect keyhole = {};         // a drop area `hit` on the closed leaf (w 0: none)
    // A lock's face: `fixture_N_face` drawn on the leaf. The lock's own controls and class
    // belong to the puzzle (src/game/room_assembly.h binds them to the fixture).
    bool face = false;
};
const std::vector<HingedFixture>& hingedFixtures();

// The frames of the twin's cycle: its own where the row gives them, else the fixture's.
enum class HingeFrame { Open, Closing, ClosedAgain };
int twinFrame(const HingedFixture& f, HingeFrame which);
const HingedFixture* hingedFixture(std::string_view clipClass); // the fixture or its twin

// A socket shows an item placed in it: the item use plays it from frame 2 when the item
// lands, and the placing run stops on "a3". Its twin shows the same at "a3" without a run.
struct Socket {
    std::string_view clipClass;
    std::string_view twinClass; // "" none
    std::string_view instance;  // "d1", "d2", "d3"
    state::Flag flag;           // the item's `_hit` flag
    std::string_view holder;    // class of the clip it sits in (a fixture, the card holder)
    std::string_view twinHolder;
    std::string_view picture; // the item placed
    engine::Point at;         // centre, in the holder's space
    double size;
    bool blocksInput = true;
    int twinA3 = 10;
};
const std::vector<Socket>& sockets();
inline constexpr int kSocketStart = 2;
inline constexpr int kSocketRelease = 9;
inline constexpr int kSocketRest = 10;

// A clip that is visible exactly while its flag is set: the lit light target.
struct ShownWhen {
    std::string_view clipClass;
    state::Flag flag;
    std::string_view view;
    std::string_view picture;
    engine::Rect area;
};
const std::vector<ShownWhen>& shownWhenFlag();

// A picture of an object that goes once the object was taken, where a twin shows it: the
// red box under its cut cover on the wall.
struct HiddenWhenTaken {
    std::string_view clipClass;
    state::Flag taken;
    std::string_view picture;
    double size;
};
const std::vector<HiddenWhenTaken>& hiddenWhenTaken();

// The wall switch of "f42", the exit door of "main" and the card holder of "f48".
const std::vector<DrawnClip>& switchAndDoorClips();
const std::vector<Placement>& switchDoorAndCardPlacements();

} // namespace room

namespace room {

// The chain from the candle to the cabinet of the jewel box: its clips and where they stand.
const std::vector<DrawnClip>& chainClips();
const std::vector<Placement>& chainPlacements();
// How a container of the room comes open.
enum class ContainerStart {
    Open,    // nothing to open: frame 1 offers the content
    PlaysOn, // its run plays as soon as it is shown
    Drop,    // the item use plays its run from frame 2 (`hit` is the drop area)
    TapRun,  // a tap on `mc` plays its run from frame 2
    TapLid,  // a tap on `mc` sets the flag and shows frame 2
    Twin,    // the passive twin of a Drop container: shows, offers nothing
};

// A bowl, box or case that holds an item: its clip, its content (a pickup row) and the
// flags that say it was opened. A run blocks input from frame 2 to `release`; the open
// frame follows it ("a3"), or is frame 2 for a lid and frame 1 for what is open already.
struct Container {
    std::string_view clipClass;
    std::string_view content;
    ContainerStart start;
    state::Flag shownOpen;          // frame 1 shows the open frame while set
    state::Flag alsoOpen = nullptr; // so does this one: the drop that started the run
    state::Flag setsFlag = nullptr; // set on reaching the open frame (a lid: on the tap)
    int release = 0;
    bool sound = false; // "door" as the run starts
};
const std::vector<Container>& containers();
const Container* container(std::string_view clipClass);
int openFrame(const Container& c);
const std::vector<DrawnClip>& containerClips();
const std::vector<Placement>& containerPlacements();

// The diamond panel of "f13", its key holder and colour ring, and their twins on "f1".
const std::vector<DrawnClip>& diamondPanelClips();
const std::vector<Placement>& diamondPanelPlacements();

} // namespace room
