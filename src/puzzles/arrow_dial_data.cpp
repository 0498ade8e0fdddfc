/*
 * Describes as data how the arrow-dial lock and its clue are drawn and in which views they stand.
 * The dial's keyframes and labels are both worked out from ArrowDial::kTurns, the table its frame
 * scripts use too, so the picture, the labels and the input holds keep step. Both public functions
 * build their rows on the first call and return the same list after that.
 */
#include "arrow_dial.h"

#include "puzzle_rows.h"

namespace puzzles {

namespace {

// The arrow turns on by one eighth of a circle over each turn and rests there.
std::vector<Keyframe> arrowTurns() {
    std::vector<Keyframe> keys;
    for (size_t k = 0; k < ArrowDial::kTurns.size(); ++k) {
        const ArrowDial::Turn& t = ArrowDial::kTurns[k];
        // Turn k goes from 45k to 45k + 45 degrees: for k = 2, from 90 at frame 18 to 135 at frame
        // 26. The next turn starts at the angle where this one rests, so the arrow does not jump;
        // the last ends at 360, which looks like 0.
        const double turn = ArrowDial::kDegreesPerTurn * static_cast<double>(k);
        keys.push_back({.frame = t.startFrame, .rotation = turn});
        keys.push_back({.frame = t.restFrame, .rotation = turn + ArrowDial::kDegreesPerTurn});
    }
    return keys;
}

std::vector<Label> dialLabels() {
    std::vector<Label> labels;
    for (const ArrowDial::Turn& t : ArrowDial::kTurns) {
        labels.push_back({t.start, t.startFrame});
        labels.push_back({t.rest, t.restFrame});
    }
    return labels;
}

// The dials' centres over the four sockets of "f31".
constexpr engine::Point kDialAt[ArrowDialLock::kDialCount] = {
    {212.5, 180}, {337.5, 180}, {462.5, 180}, {587.5, 180}};
// The centres are 125 apart, so faces 116 wide leave 9 between neighbours.
constexpr double kDialSize = 116;
constexpr double kArrowSize = 84;

std::vector<Item> dials() {
    std::vector<Item> v;
    v.reserve(ArrowDialLock::kDialCount);
    for (int i = 0; i < ArrowDialLock::kDialCount; ++i) {
        v.push_back(instance(ArrowDial::kClassName, ArrowDialLock::kDials[i], "", kDialAt[i]));
    }
    return v;
}

Item arrow() {
    Item a = instance("DialArrow", "arrow");
    a.keys = arrowTurns();
    a.takesInput = false;
    return a;
}

} // namespace

// Face and arrow are placed at minus half their size, so kDialAt gives a dial's centre, not its
// corner.
const std::vector<DrawnClip>& arrowDialClips() {
    static const std::vector<DrawnClip> rows{
        {"DialArrow",
         1,
         {},
         {{"arrow",
           {picture("dial_arrow", "", {-kArrowSize / 2, -kArrowSize / 2},
                    engine::Point{kArrowSize, kArrowSize})}}}},
        {ArrowDial::kClassName,
         ArrowDial::kFrames,
         dialLabels(),
         {{"face",
           {picture("dial_face", "", {-kDialSize / 2, -kDialSize / 2},
                    engine::Point{kDialSize, kDialSize})}},
          {"arrow", {arrow()}}},
         make<ArrowDial>},
        {ArrowDialLock::kClassName, 1, {}, {{"dials", dials()}}, make<ArrowDialLock>},
        // The clue of "f30": the arrow box, its lid showing how the four arrows must point.
        {"ArrowBoxClue", 1, {}, {{"box", {picture("clue_arrowbox")}}}},
    };
    return rows;
}

const std::vector<Placement>& arrowDialPlacements() {
    static const std::vector<Placement> rows{
        {"f31", "lockBox", ArrowDialLock::kClassName, {}, "ArrowLockBox", "lock"},
        {"f30", "arrowClue", "ArrowBoxClue", {170, 40}, "", "", {1, 1}, false},
    };
    return rows;
}

} // namespace puzzles
