#include "colour_dial.h"
#include "puzzle_rows.h"

namespace puzzles {

namespace {

constexpr double kDialSize = 110;
constexpr double kDiscInset = 15;
// Where the dials stand on the leaf of fixture 12 (its space), and the leaf's doorway.
constexpr double kDialLeft[] = {35, 165, 295};
constexpr double kDialTop = 35;
constexpr engine::Rect kDoorway{180, 100, 440, 180};
// The leaf swings on its right edge, down to this much of its width.
constexpr double kEdgeOn = 0.08;

// The leaf's left edge and width when it has swung `t` of the way open.
double leafX(double t) {
    return kDoorway.x + kDoorway.w * (1 - kEdgeOn) * t;
}
double leafScale(double t) {
    return 1 - (1 - kEdgeOn) * t;
}

// A dial that rides the leaf: it swings with the opening run (frames 2 to 12) or the
// closing run (13 to 25) as the leaf does, and is gone while the fixture stands open.
Item ridingDial(std::string_view name, std::string_view frames, double left, double tFirst,
                int lastFrame, double tLast) {
    Item d = instance(ColourDial::kClassName, name, frames,
                      {leafX(tFirst) + left * leafScale(tFirst), kDoorway.y + kDialTop});
    d.scale = {leafScale(tFirst), 1};
    d.keys = {{lastFrame, leafScale(tLast), {}, leafX(tLast) + left * leafScale(tLast)}};
    return d;
}

std::shared_ptr<engine::Clip> makeDial() {
    return std::make_shared<ColourDial>();
}

} // namespace

std::vector<Item> colourDialControls() {
    std::vector<Item> items;
    for (size_t i = 0; i < std::size(kDialLeft); ++i) {
        // Frame 1 and the opening run: the named dials that take taps; frame 11 is the last
        // before the leaf stands open at 12 (nine tenths of the way).
        Item d = ridingDial(ColourDialLock::kDials[i], "1-11", kDialLeft[i], 0, 11, 0.9);
        d.keys.insert(d.keys.begin(), Keyframe{2, 1, {}, kDoorway.x + kDialLeft[i]});
        items.push_back(d);
        // Closed again: the dials come back with the leaf, showing the colours that opened it.
        items.push_back(ridingDial(ColourDialLock::kDials[i], "13-25", kDialLeft[i], 1, 25, 0));
    }
    return items;
}

std::shared_ptr<engine::Clip> makeColourDialLock(const room::HingedFixture& row) {
    return std::make_shared<ColourDialLock>(row);
}

const std::vector<DrawnClip>& colourDialClips() {
    static const std::vector<DrawnClip> rows = [] {
        auto disc = [](std::string_view colour, std::string_view frames) {
            return picture(colour, frames, {kDiscInset, kDiscInset});
        };
        // The colour a step leaves fades out over the one it comes to.
        auto fading = [](std::string_view colour, std::string_view frames, int last) {
            Item it = picture(colour, frames, {kDiscInset, kDiscInset});
            it.keys = {{last, {}, {}, {}, {}, 0.0}};
            return it;
        };
        // The pointer turns a quarter per step.
        Item pointer = instance("ColourDialPointer", "", "", {kDialSize / 2, kDialSize / 2});
        pointer.takesInput = false;
        for (auto [frame, turn] : {std::pair{2, 0},
                                   {7, 90},
                                   {8, 90},
                                   {16, 180},
                                   {17, 180},
                                   {25, 270},
                                   {26, 270},
                                   {32, 360}}) {
            pointer.keys.push_back({frame, {}, {}, {}, {}, {}, double(turn)});
        }
        return std::vector<DrawnClip>{
            {ColourDial::kClassName,
             ColourDial::kFrames,
             {{"b1", 2}, {"a2", 7}, {"b2", 8}, {"a3", 16}, {"b3", 17}, {"a4", 25}, {"b4", 26}},
             {{"rim", {picture("colour_dial_rim")}},
              {"colour",
               {disc("colour_dial_ivory", "1"), disc("colour_dial_green", "2-7"),
                disc("colour_dial_blue", "8-16"), disc("colour_dial_red", "17-25"),
                disc("colour_dial_ivory", "26-32")}},
              {"fading",
               {fading("colour_dial_ivory", "2-6", 6), fading("colour_dial_green", "8-15", 15),
                fading("colour_dial_blue", "17-24", 24), fading("colour_dial_red", "26-32", 32)}},
              {"pointer", {pointer}}},
             makeDial},
            {"ColourDialPointer",
             1,
             {},
             {{"pointer", {picture("colour_dial_pointer", "", {-kDialSize / 2, -kDialSize / 2})}}}},
        };
    }();
    return rows;
}

} // namespace puzzles
