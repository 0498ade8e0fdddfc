#include "sliding_grid.h"

#include "puzzle_rows.h"

#include <string>

namespace puzzles {

namespace {

constexpr double kPieceSize = 46;
constexpr double kButtonSize = 52;
// The cross of buttons to the right of the board, centred on row 2.
constexpr double kPadX = 626;
constexpr double kPadY = -60;
constexpr double kPadStep = 56;

// Instance names live as long as the rows, which keep views of them.
const std::vector<std::string>& cellNames() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> n;
        for (int c = 1; c <= SlidingGrid::kColumns; ++c) {
            for (int r = 1; r <= SlidingGrid::kRows; ++r) {
                n.push_back("h" + std::to_string(c) + std::to_string(r));
            }
        }
        return n;
    }();
    return v;
}

const std::vector<std::string>& pieceNames() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> n;
        for (int p = 1; p <= SlidingGrid::kPieces; ++p) {
            n.push_back("m" + std::to_string(p));
        }
        return n;
    }();
    return v;
}

// Each cell's drawn shape is the area in which a piece counts as standing on it.
std::vector<Item> cells() {
    std::vector<Item> v;
    const auto& n = cellNames();
    size_t i = 0;
    for (int c = 1; c <= SlidingGrid::kColumns; ++c) {
        for (int r = 1; r <= SlidingGrid::kRows; ++r) {
            Item cell = tapArea(n[i++], "",
                                {SlidingGrid::columnX(c) - SlidingGrid::kColumnStep / 2,
                                 SlidingGrid::rowY(r) - SlidingGrid::kRowStep / 2,
                                 SlidingGrid::kColumnStep, SlidingGrid::kRowStep});
            cell.takesInput = false;
            v.push_back(cell);
        }
    }
    return v;
}

// The key, the pieces that move down and those that move up.
std::string_view pieceClass(const SlidingGrid::StartCell& start) {
    if (start.direction == 0) {
        return "GridKey";
    }
    return start.direction > 0 ? "GridPieceDown" : "GridPieceUp";
}

std::vector<Item> pieces() {
    std::vector<Item> v;
    const auto& n = pieceNames();
    for (int i = 0; i < SlidingGrid::kPieces; ++i) {
        const SlidingGrid::StartCell& s = SlidingGrid::kStart[i];
        Item p = instance(pieceClass(s), n[i], "",
                          {SlidingGrid::columnX(s.column), SlidingGrid::rowY(s.row)});
        p.takesInput = false;
        v.push_back(p);
    }
    return v;
}

std::vector<Item> buttons() {
    return {
        instance("GridButtonLeft", "b1", "", {kPadX - kPadStep, kPadY}),
        instance("GridButtonRight", "b2", "", {kPadX + kPadStep, kPadY}),
        instance("GridButtonUp", "b3", "", {kPadX, kPadY - kPadStep}),
        instance("GridButtonDown", "b4", "", {kPadX, kPadY + kPadStep}),
    };
}

Item centred(std::string_view src, double size, std::string_view frames = "") {
    return picture(src, frames, {-size / 2, -size / 2}, engine::Point{size, size});
}

DrawnClip still(std::string_view cls, std::string_view src, double size) {
    return {cls, 1, {}, {{"art", {centred(src, size)}}}};
}

// A button of the cross takes the finger on the whole square of its step, which the board's
// scale still leaves a fingertip wide; the squares of the cross meet at their corners only.
DrawnClip button(std::string_view cls, std::string_view src) {
    DrawnClip b = still(cls, src, kButtonSize);
    b.layers.push_back(
        {"hit", {tapArea("", "", {-kPadStep / 2, -kPadStep / 2, kPadStep, kPadStep})}});
    return b;
}

} // namespace

const std::vector<DrawnClip>& slidingGridClips() {
    static const std::vector<DrawnClip> rows{
        still("GridKey", "grid_key", kPieceSize),
        still("GridPieceUp", "grid_piece_up", kPieceSize),
        still("GridPieceDown", "grid_piece_down", kPieceSize),
        button("GridButtonLeft", "grid_button_left"),
        button("GridButtonRight", "grid_button_right"),
        button("GridButtonUp", "grid_button_up"),
        button("GridButtonDown", "grid_button_down"),
        // The lock's shackle: frame 2 shows it opened.
        {"GridLockLatch",
         2,
         {},
         {{"art", {centred("grid_latch_closed", 30, "1"), centred("grid_latch_open", 30, "2")}}}},
        {"GridLock",
         1,
         {},
         {{"plate", {centred("grid_lock", 50)}}, {"latch", {instance("GridLockLatch", "dd")}}}},
        {SlidingGrid::kClassName,
         1,
         {},
         {{"board", {picture("grid_board", "", {-SlidingGrid::kColumnStep / 2, -150})}},
          {"cells", cells()},
          {"goal",
           {instance("GridLock", "lock", "", {SlidingGrid::columnX(10), SlidingGrid::rowY(2)})}},
          {"pieces", pieces()},
          {"buttons", buttons()}},
         make<SlidingGrid>},
    };
    return rows;
}

const std::vector<Placement>& slidingGridPlacements() {
    static const std::vector<Placement> rows{
        {"f44", "board", SlidingGrid::kClassName, {122, 229}, "", "", {0.82, 0.82}},
    };
    return rows;
}

} // namespace puzzles
