#pragma once

#include "lock_mechanism.h"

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
    static constexpr int kOpenWaitMs = 500;
    static constexpr SolvedRule kSolved{&state::GameState::slidingGridSolved, kOpenWaitMs,
                                        WaitOwner::Lock, InputAtSolution::Free};
    static constexpr std::string_view kNextView = "f45";
    // The board at the start: 0 open, 1 a piece, 2 wall; rows top to bottom.
    static constexpr int kOpen = 0;
    static constexpr int kWall = 2;
    static constexpr std::array<std::array<int, kColumns>, kRows> kLayout{{
        {0, 1, 0, 0, 1, 1, 1, 0, 0, 2},
        {1, 0, 1, 1, 1, 0, 1, 2, 0, 0},
        {0, 2, 2, 1, 0, 0, 0, 1, 1, 2},
    }};
    // Where m1 to m12 start, and which way each moves up or down (+1 down, -1 up); the key's
    // direction comes from each press.
    struct StartCell {
        int column, row;
        int direction;
    };
    static constexpr std::array<StartCell, kPieces> kStart{{{1, 2, 0},
                                                            {4, 2, 1},
                                                            {4, 3, 1},
                                                            {6, 1, 1},
                                                            {7, 1, 1},
                                                            {7, 2, 1},
                                                            {2, 1, 1},
                                                            {5, 1, -1},
                                                            {5, 2, -1},
                                                            {8, 3, -1},
                                                            {9, 3, -1},
                                                            {3, 2, -1}}};

    static double columnX(int column) { return (column - 1) * kColumnStep; }
    static double rowY(int row) { return kBottomRowY - (kRows - row) * kRowStep; }

    SlidingGrid();

    bool moving() const { return moving_; }
    bool solved() const { return mechanism_.solved(); }
    // The key stands on the lock.
    bool isSolved();

private:
    struct Cell {
        int column = 0;
        int row = 0;
        // 1 while a piece stands here, else 0; until the end of the first move it holds the
        // board's start value, so that a wall holds 2 during the first press.
        int occupied = 0;
        int wallOrPiece = 0; // 2 a wall for good; else 1 while a piece stands here
        int piece = 0;       // the piece standing here, while occupied is 1
        engine::Handle<engine::DisplayObject> clip;
    };
    struct Piece {
        int number = 0;
        int cell = 0;    // cell index, as read back at the end of the last move
        int blocked = 0; // held back during this press when above 0
        int directionX = 0;
        int directionY = 0; // +1 down, -1 up
        double targetX = 0;
        double targetY = 0;
        engine::Handle<engine::DisplayObject> clip;
    };

    void setUpBoard();
    void onButtonPressed(int button);
    void move(int button);
    void testBlocking(Cell& cell, int button);
    void movePiece(Piece& p);
    void endMove();
    void comeInAtTheOtherEdge(int piece, bool leftAtBottom);
    void settle(int piece);
    void solve();
    void setOwnInput(bool on);

    Cell& cellAt(int column, int row) { return cells_[(column - 1) * kRows + (row - 1)]; }
    static int cellIndex(int column, int row) { return (column - 1) * kRows + (row - 1); }
    Piece& piece(int number) { return pieces_[number - 1]; }
    // The piece standing on a cell, as the blocking test sees it; the key takes the pressed
    // direction whenever it is found.
    Piece* standing(Cell& cell, int direction);

    std::array<Cell, std::size_t{kColumns} * kRows> cells_{};
    std::array<Piece, kPieces> pieces_{};
    bool moving_ = false;
    int blockingTests_ = 0; // blocking tests of this press, which chain at most twice
    LockMechanism mechanism_{*this};
};

} // namespace puzzles
