/*
 * Plays the sliding grid: a press goes through onButtonPressed to move, which decides for each
 * piece whether it goes, starts the tweens and leaves endMove to run after them. While pieces
 * travel, moving_ and the clip's disabled input keep other presses out. The cells are read back
 * from where the pieces are drawn, so endMove must come after the tweens and before the next
 * press. It also tests for the solution, and solve then hands over to the mechanism, which shows
 * the next view after its wait.
 */
#include "sliding_grid.h"

#include "platform/stage.h"
#include "services/scene_services.h"
#include "state/game_state.h"

#include <cmath>
#include <string>

namespace puzzles {

using engine::DisplayObject;
using engine::EventType;
using services::SceneServices;

namespace {

// Buttons b1 to b4: left, right, up, down.
constexpr int kButtons = 4;
constexpr std::array<int, kButtons> kButtonX{-1, 1, 0, 0};
constexpr std::array<int, kButtons> kButtonY{0, 0, -1, 1};
constexpr int kLeft = 1;
constexpr int kRight = 2;

// Each column is a ring of three rows: a row one beyond either edge comes in at the other.
constexpr std::array<int, 5> kWrap{3, 1, 2, 3, 1};
// Takes rows 0 to 4 only, one step from a row on the board: wrap(0) is 3 and wrap(4) is 1.
int wrap(int row) {
    return kWrap[static_cast<size_t>(row)];
}

bool vertical(int button) {
    return button != kLeft && button != kRight;
}

} // namespace

SlidingGrid::SlidingGrid() {
    // A piece that leaves the board at one edge is seen to come in at the other.
    setMaskRect(engine::Rect{-kColumnStep / 2, kTopRowY - kRowStep / 2, 760, kRows * kRowStep});
    addFrameScript(1, [this] {
        state::GameState* st = services::gameStateOf(this);
        if (!st) {
            return;
        }
        stop();
        moving_ = false;
        blockingTests_ = 0;
        // A grid solved on an earlier showing sets up no board and moves on at once.
        if (st->slidingGridSolved) {
            if (SceneServices* s = SceneServices::of(this)) {
                s->showView(kNextView);
            }
            return;
        }
        setUpBoard();
    });
}

void SlidingGrid::setUpBoard() {
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            Cell& cell = cellAt(c, r);
            cell.column = c;
            cell.row = r;
            cell.occupied = cell.wallOrPiece = kLayout[r - 1][c - 1];
            cell.piece = 0;
            cell.clip =
                engine::Handle<DisplayObject>(child("h" + std::to_string(c) + std::to_string(r)));
        }
    }
    for (int n = 1; n <= kPieces; ++n) {
        Piece& p = piece(n);
        const StartCell& at = kStart[n - 1];
        p.number = n;
        p.cell = cellIndex(at.column, at.row);
        p.blocked = 0;
        p.directionX = n == kKey ? 1 : 0;
        p.directionY = at.direction;
        p.clip = engine::Handle<DisplayObject>(child("m" + std::to_string(n)));
        cellAt(at.column, at.row).piece = n;
    }
    for (int b = 1; b <= kButtons; ++b) {
        mechanism_.arm<DisplayObject>("b" + std::to_string(b), EventType::Press,
                                      [this, b](DisplayObject&) { onButtonPressed(b); });
    }
}

void SlidingGrid::setOwnInput(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
}

void SlidingGrid::onButtonPressed(int button) {
    if (moving_) {
        return;
    }
    blockingTests_ = 0;
    if (SceneServices* s = SceneServices::of(this)) {
        s->playEffect("change");
    }
    move(button);
}

void SlidingGrid::move(int button) {
    const int dx = kButtonX[button - 1];
    const int dy = kButtonY[button - 1];
    const int keyColumn = cells_[piece(kKey).cell].column;
    bool anything = false;
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            Cell& cell = cellAt(c, r);
            if (cell.occupied != 1) {
                continue;
            }
            Piece& p = piece(cell.piece);
            // Pieces outside the key's column need no test: kStart gives the pieces of one column
            // the same direction, so they step round the ring together. They also pass over walls,
            // which stop only the key.
            if (c != keyColumn) {
                if (vertical(button)) {
                    movePiece(p);
                    anything = true;
                }
                continue;
            }
            if (vertical(button)) {
                testBlocking(cell, button);
            }
            if (p.blocked != 0) {
                continue;
            }
            if (p.number == kKey) {
                p.directionX = dx;
                p.directionY = dy;
                int to = keyColumn + dx;
                if (to < 1 || to > kColumns) {
                    continue;
                }
                Cell& target = cellAt(to, wrap(r + dy));
                // Sideways the key needs a free cell. Up or down an occupied target is no bar,
                // since testBlocking has already judged whether the piece there moves on.
                if (!vertical(button) && target.occupied != 0) {
                    p.blocked += 1;
                }
                if (target.wallOrPiece != kWall && p.blocked == 0) {
                    movePiece(p);
                    anything = true;
                }
            } else if (vertical(button)) {
                movePiece(p);
                anything = true;
            }
        }
    }
    if (anything) {
        setOwnInput(false);
        moving_ = true;
        // The 650 of kMoveMs outlasts a full step of 600 or two half steps of 300, so the pieces
        // stand still when endMove reads them.
        after(kMoveMs, [this] { endMove(); });
    } else {
        // Nothing moves, yet endMove must still clear the blocked counts this press left behind.
        endMove();
    }
}

SlidingGrid::Piece* SlidingGrid::standing(Cell& cell, int direction) {
    if (cell.occupied != 1) {
        return nullptr;
    }
    Piece& p = piece(cell.piece);
    if (p.number == kKey) {
        p.directionY = direction;
    }
    return &p;
}

// Whether the piece on a cell of the key's column is held back by the pieces ahead of and
// behind it, or, for the key, by a wall.
void SlidingGrid::testBlocking(Cell& cell, int button) {
    const int pressed = kButtonY[button - 1];
    Piece& p = piece(cell.piece);
    if (p.number == kKey) {
        p.directionY = pressed;
    }
    const int direction = p.directionY;
    Cell& ahead = cellAt(cell.column, wrap(cell.row + direction));
    Cell& behind = cellAt(cell.column, wrap(cell.row - direction));
    Piece* front = standing(ahead, pressed);
    Piece* back = standing(behind, pressed);
    // The piece behind goes the other way round the ring and so makes for the same cell: with this
    // one on row 2 going down, one on row 1 going up wraps to row 3. The key then gives way;
    // another piece does so only if the cell ahead is taken as well.
    if (back && back->directionY != direction) {
        if (p.number == kKey || front) {
            p.blocked = 1;
            return;
        }
    }
    if (p.number == kKey && ahead.wallOrPiece == kWall) {
        p.blocked = 1;
        // A piece following the key must stop too, or it would run into the key's cell.
        if (back && back->directionY == direction) {
            back->blocked = 1;
        }
        return;
    }
    if (front) {
        if (front->directionY != direction) {
            p.blocked = 1;
            front->blocked = 1;
            return;
        }
        if (front->blocked > 0) {
            p.blocked = 1;
            return;
        }
    }
    // move takes rows from the top and moves a piece straight after its test, so the piece ahead
    // must be tested now: one on row 1 going down has to know that a wall on row 3 holds the key
    // on row 2. Three pieces going the same way would chain round the ring without end, hence the
    // limit on the count, which runs over the whole press.
    ++blockingTests_;
    if (blockingTests_ < 3 && front) {
        testBlocking(ahead, button);
    }
}

void SlidingGrid::movePiece(Piece& p) {
    DisplayObject* o = p.clip.get();
    if (!o) {
        return;
    }
    p.targetX = o->x() + (p.number == kKey ? kColumnStep * p.directionX : 0);
    p.targetY = o->y() + kRowStep * p.directionY;
    const int number = p.number;
    // From row 3 going down the target is 60, past the limit of 10; from row 1 going up it is
    // -180, past -140. Such a piece makes its step in two halves, out at one edge and in at the
    // other.
    if (p.targetY >= kBottomRowY + 10 || p.targetY < kTopRowY - 20) {
        bool leftAtBottom = p.targetY >= kBottomRowY + 10;
        tween(*o, {p.targetX, p.targetY, {}, {}, {}}, kHalfStepMs,
              [this, number, leftAtBottom] { comeInAtTheOtherEdge(number, leftAtBottom); });
        return;
    }
    tween(*o, {p.targetX, p.targetY, {}, {}, {}}, kStepMs, [this, number] { settle(number); });
    DisplayObject* lock = child("lock");
    // The key starts to fade halfway through the step that ends on the lock: 300 of delay and 300
    // of fade fill its 600.
    if (number == kKey && lock && std::abs(p.targetX - lock->x()) < 10 &&
        std::abs(p.targetY - lock->y()) < 10) {
        engine::Handle<DisplayObject> key(o);
        after(kFadeDelayMs, [this, key] {
            if (DisplayObject* k = key.get()) {
                tween(*k, {{}, {}, {}, {}, kFadedAlpha}, kFadeMs);
            }
        });
    }
}

void SlidingGrid::comeInAtTheOtherEdge(int number, bool leftAtBottom) {
    Piece& p = piece(number);
    DisplayObject* o = p.clip.get();
    if (!o) {
        return;
    }
    // The jump happens outside the mask and is not seen: a piece that left at 60 goes to -180 and
    // slides in to -120.
    o->setPosition(p.targetX, leftAtBottom ? kAboveGrid : kBelowGrid);
    p.targetY = leftAtBottom ? kTopRowY : kBottomRowY;
    tween(*o, {p.targetX, p.targetY, {}, {}, {}}, kHalfStepMs, [this, number] { settle(number); });
}

void SlidingGrid::settle(int number) {
    Piece& p = piece(number);
    if (DisplayObject* o = p.clip.get()) {
        o->setPosition(p.targetX, p.targetY);
    }
}

// Reads back which piece stands on which cell, from where the pieces are drawn.
void SlidingGrid::endMove() {
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            Cell& cell = cellAt(c, r);
            if (cell.wallOrPiece != kWall) {
                cell.wallOrPiece = 0;
            }
            // An empty cell keeps its old piece number, so that number may be read only while
            // occupied is 1.
            cell.occupied = 0;
            DisplayObject* area = cell.clip.get();
            if (!area) {
                continue;
            }
            for (Piece& p : pieces_) {
                DisplayObject* o = p.clip.get();
                if (!o || !area->hitTestPoint(o->localToGlobal({0, 0}), true)) {
                    continue;
                }
                p.blocked = 0;
                p.cell = cellIndex(c, r);
                cell.piece = p.number;
                if (cell.wallOrPiece != kWall) {
                    cell.wallOrPiece = 1;
                }
                cell.occupied = 1;
                break;
            }
        }
    }
    if (isSolved()) {
        solve();
    }
    moving_ = false;
    setOwnInput(true);
}

bool SlidingGrid::isSolved() {
    DisplayObject* key = piece(kKey).clip.get();
    DisplayObject* lock = child("lock");
    return key && lock && lock->hitTestPoint(key->localToGlobal({0, 0}), true);
}

void SlidingGrid::solve() {
    // Only the first solution goes on to the sound and the opened latch, which come at once while
    // the next view waits 500 ms.
    if (!mechanism_.solve(kSolved, [](SceneServices& s) { s.showView(kNextView); })) {
        return;
    }
    if (SceneServices* s = SceneServices::of(this)) {
        s->playEffect("puzsound");
    }
    if (DisplayObject* key = piece(kKey).clip.get()) {
        key->setVisible(false);
    }
    if (auto* latch = dynamic_cast<engine::Clip*>(path("lock.dd"))) {
        latch->gotoAndStop(2);
    }
}

} // namespace puzzles
