#pragma once

#include "platform/clip.h"
#include "platform/handle.h"

#include <array>

namespace puzzles {

// The sliding grid `Symbol168copy_1011` of "f44": a board of 10 columns and 3 rows whose
// columns are rings. Left and right move the key `m1` one column; up and down move every
// other piece one row its own way and the key the pressed way, unless a piece in the key's
// column holds it back. The key on `lock` solves it.
class SlidingGrid : public engine::Clip {
public:
    static constexpr const char* kClassName = "Symbol168copy_1011";
    static constexpr int kColumns = 10;
    static constexpr int kRows = 3;
    static constexpr int kPieces = 12;
    static constexpr int kKey = 1;
    // The piece's registration point: column 1 at x 0, rows 1 to 3 at y -120, -60, 0.
    static constexpr double kColumnStep = 55;
    static constexpr double kRowStep = 60;
    static constexpr double kBottomRowY = 0;
    static constexpr double kTopRowY = -120;
    static constexpr double kBelowGrid = 60;
    static constexpr double kAboveGrid = -180;
    static constexpr int kMoveMs = 650;
    static constexpr int kStepMs = 600;
    static constexpr int kHalfStepMs = 300;
    static constexpr int kFadeDelayMs = 300;
    static constexpr int kFadeMs = 300;
    static constexpr double kFadedAlpha = 0.1;
    static constexpr int kWinWaitMs = 500;
    // Layout `arr`: 0 open, 1 a piece at the start, 2 wall; rows top to bottom.
    static constexpr int kOpen = 0;
    static constexpr int kWall = 2;
    static constexpr std::array<std::array<int, kColumns>, kRows> kLayout{{
        {0, 1, 0, 0, 1, 1, 1, 0, 0, 2},
        {1, 0, 1, 1, 1, 0, 1, 2, 0, 0},
        {0, 2, 2, 1, 0, 0, 0, 1, 1, 2},
    }};

    static double columnX(int column) { return (column - 1) * kColumnStep; }
    static double rowY(int row) { return kBottomRowY - (kRows - row) * kRowStep; }

    SlidingGrid();

    bool moving() const { return moved_; }
    bool solved() const { return puzzleComplete_; }

private:
    struct Cell {
        int aa = 0;   // column
        int bb = 0;   // row
        int enab = 0; // 1 while a piece stands here (the layout value until the first read-back)
        int tempEnab = 0; // 2 a wall for good; else 1 while a piece stands here
        int pos = 0;      // the piece standing here
        engine::Handle<engine::DisplayObject> clip;
    };
    struct Piece {
        int num = 0;
        int pos = 0; // cell index
        int count = 0;
        int dirx = 0;
        int diry = 0;
        double vx = 0;
        double vy = 0;
        engine::Handle<engine::DisplayObject> clip;
    };

    void Main();
    void b_clicks(int button);
    void move_fun(int button);
    void checkfun(Cell& cell, int button);
    void movePiece(Piece& p);
    void tweenEnd();
    void tweenEnd2(int piece, bool leftAtBottom);
    void tweenEnd3(int piece);
    void win();
    void setOwnInput(bool on);

    Cell& cellAt(int column, int row) { return cells_[(column - 1) * kRows + (row - 1)]; }
    static int cellIndex(int column, int row) { return (column - 1) * kRows + (row - 1); }
    Piece& piece(int num) { return pieces_[num - 1]; }
    // The piece standing on a cell, as the blocking test sees it; the key takes the pressed
    // direction whenever it is found.
    Piece* standing(Cell& cell, int direction);

    std::array<Cell, kColumns * kRows> cells_{};
    std::array<Piece, kPieces> pieces_{};
    bool moved_ = false;
    bool puzzleComplete_ = false;
    int mcount_ = 0;
};

} // namespace puzzles
