#pragma once

#include "platform/geometry.h"

namespace engine {
class Clip;
}

#include <memory>
#include <optional>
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

// A clip of the room drawn from a row: its frames and labels, and layers of items (pictures,
// instances of other clips, tap areas, text fields), each standing on some frames and
// moving by keyframes. The exit door swinging open, the wall switch, the card holder.
struct Keyframe {
    int frame;
    std::optional<double> scaleX = {};
    std::optional<double> scaleY = {};
    std::optional<double> x = {};
    std::optional<double> y = {};
    std::optional<double> alpha = {};
    std::optional<double> rotation = {}; // degrees, clockwise
};

struct Item {
    enum class Kind { Art, Clip, Text };
    Kind kind;
    std::string_view name;   // instance name, "" for none
    std::string_view source; // art id, or clip class
    std::string_view frames; // "" every frame, "2", "1-18"
    engine::Point at = {};
    engine::Point scale = {1, 1};
    std::optional<engine::Point> size = {}; // of a picture (default its own) or a text box
    std::vector<Keyframe> keys = {};
    bool takesInput = true;
    // A text field: its text, size, colour, alignment, and whether the player types in it.
    std::string_view text = "";
    double textSize = 16;
    std::string_view color = "#000000";
    std::string_view align = "left";
    bool bold = false;
    bool input = false;
};
Item picture(std::string_view src, std::string_view frames = "", engine::Point at = {},
             std::optional<engine::Point> size = {});
Item instance(std::string_view clipClass, std::string_view name, std::string_view frames = "",
              engine::Point at = {});
// A transparent tap area over a rectangle.
Item tapArea(std::string_view name, std::string_view frames, engine::Rect area);
Item textField(std::string_view name, std::string_view frames, engine::Rect box, double size,
               std::string_view color, std::string_view text = "", bool input = false);

struct Label {
    std::string_view name;
    int frame;
};
struct Layer {
    std::string_view name;
    std::vector<Item> items;
};
struct DrawnClip {
    std::string_view clipClass;
    int frames;
    std::vector<Label> labels;
    std::vector<Layer> layers;
    // The game class that plays it; nullptr: it stays on the frame it is shown at.
    std::shared_ptr<engine::Clip> (*make)() = nullptr;
};
// Every drawn clip of the room, gathered from its parts.
const std::vector<DrawnClip>& drawnClips();
const std::vector<DrawnClip>& switchAndDoorClips();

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
    engine::Point scale = {1, 1};
    bool takesInput = true;
};
// Every placement of the room, gathered from its parts.
const std::vector<Placement>& placements();
const std::vector<Placement>& switchDoorAndCardPlacements();

} // namespace room

namespace room {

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
    bool* condition;                   // shows "a3" on frame 1 while set
    bool* closed;                      // `doorN_close`
    bool* again;                       // `doorN_again`
    std::string_view content;          // the pickup object inside (its pickup row)
    std::string_view contentIndicator; // the twin's picture of it, hidden once taken
    HingeFrames frames;
    int twinA3 = 0; // 0: as the fixture
    int twinA5 = 0;
    bool* trigger = nullptr;          // ByItself: what starts it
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
    // A lock's face: `fixture_N_face` drawn on the leaf, and the lock's own controls on the
    // closed leaf (frame 1), in the view's space.
    bool face = false;
    std::vector<Item> (*controls)() = nullptr;
    // The class that plays it when it is also a puzzle lock; nullptr: HingedFixtureClip.
    std::shared_ptr<engine::Clip> (*make)(const HingedFixture&) = nullptr;
};
const std::vector<HingedFixture>& hingedFixtures();
const HingedFixture* hingedFixture(std::string_view clipClass); // the fixture or its twin

// A socket shows an item placed in it: the item use plays it from frame 2 when the item
// lands, and the placing run stops on "a3". Its twin shows the same at "a3" without a run.
struct Socket {
    std::string_view clipClass;
    std::string_view twinClass; // "" none
    std::string_view instance;  // "d1", "d2", "d3"
    bool* flag;                 // the item's `_hit` flag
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
    bool* flag;
    std::string_view view;
    std::string_view picture;
    engine::Rect area;
};
const std::vector<ShownWhen>& shownWhenFlag();

} // namespace room

namespace room {

// The chain from the candle to the cabinet of the jewel box: its clips and where they stand.
const std::vector<DrawnClip>& chainClips();
const std::vector<Placement>& chainPlacements();
// The puzzle locks drawn from rows: the colour dials, the number box, the card lock.
const std::vector<DrawnClip>& colourDialClips();
const std::vector<DrawnClip>& numberWheelClips();
const std::vector<Placement>& numberWheelPlacements();
const std::vector<DrawnClip>& cardLockClips();
const std::vector<Placement>& cardLockPlacements();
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
    bool* shownOpen;          // frame 1 shows the open frame while set
    bool* alsoOpen = nullptr; // so does this one: the drop that started the run
    bool* setsFlag = nullptr; // set on reaching the open frame (a lid: on the tap)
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
const std::vector<DrawnClip>& colourRingClips();

// The eight letter boxes on the closed leaf of the letter lock, and the lock's class.
std::vector<Item> letterLockControls();
std::shared_ptr<engine::Clip> letterLock(const HingedFixture& row);

} // namespace room

namespace room {

// The puzzle locks' rows (src/puzzles): their clips, where they stand, and the digit grid,
// which is also hinged fixture 8.
const std::vector<DrawnClip>& arrowDialClips();
const std::vector<Placement>& arrowDialPlacements();
const std::vector<DrawnClip>& slidingGridClips();
const std::vector<Placement>& slidingGridPlacements();
const std::vector<DrawnClip>& digitGridClips();
std::vector<Item> digitGridControls();
std::shared_ptr<engine::Clip> makeDigitGrid(const HingedFixture& row);

} // namespace room
