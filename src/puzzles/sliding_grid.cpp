#include "sliding_grid.h"

#include "platform/stage.h"
#include "services/scene_services.h"
#include "state/game_state.h"

#include <cmath>
#include <string>

namespace puzzles {

using engine::DisplayObject;
using engine::Event;
using engine::EventType;
using services::SceneServices;
using state::GameState;

namespace {

struct StartCell {
    int column, row;
};
// Start cells `frndArr` and vertical directions `myArr` of m1 to m12 (+1 down, -1 up); the
// key's direction comes from each press.
constexpr std::array<StartCell, SlidingGrid::kPieces> kStart{{{1, 2},
                                                              {4, 2},
                                                              {4, 3},
                                                              {6, 1},
                                                              {7, 1},
                                                              {7, 2},
                                                              {2, 1},
                                                              {5, 1},
                                                              {5, 2},
                                                              {8, 3},
                                                              {9, 3},
                                                              {3, 2}}};
constexpr std::array<int, SlidingGrid::kPieces> kDirection{0, 1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1};

// Buttons b1 to b4: left, right, up, down (`bxArr`, `byArr`).
constexpr std::array<int, 4> kButtonX{-1, 1, 0, 0};
constexpr std::array<int, 4> kButtonY{0, 0, -1, 1};
constexpr int kLeft = 1;
constexpr int kRight = 2;

// Row wrap `tArr`: each column is a ring of three rows.
constexpr std::array<int, 5> kWrap{3, 1, 2, 3, 1};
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
        moved_ = false;
        puzzleComplete_ = false;
        mcount_ = 0;
        if (st->slidingGridSolved) {
            if (SceneServices* s = SceneServices::of(this)) {
                s->showView("f45");
            }
            return;
        }
        Main();
    });
}

void SlidingGrid::Main() {
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            Cell& cell = cellAt(c, r);
            cell.aa = c;
            cell.bb = r;
            cell.enab = cell.tempEnab = kLayout[r - 1][c - 1];
            cell.pos = 0;
            cell.clip =
                engine::Handle<DisplayObject>(child("h" + std::to_string(c) + std::to_string(r)));
        }
    }
    for (int n = 1; n <= kPieces; ++n) {
        Piece& p = piece(n);
        const StartCell& at = kStart[n - 1];
        p.num = n;
        p.pos = cellIndex(at.column, at.row);
        p.count = 0;
        p.dirx = n == kKey ? 1 : 0;
        p.diry = kDirection[n - 1];
        p.clip = engine::Handle<DisplayObject>(child("m" + std::to_string(n)));
        cellAt(at.column, at.row).pos = n;
    }
    for (int b = 1; b <= 4; ++b) {
        if (DisplayObject* button = child("b" + std::to_string(b))) {
            button->setButtonMode(true);
            button->addListener(
                EventType::Press, "b_clicks", [this, b](Event&) { b_clicks(b); }, this);
        }
    }
}

void SlidingGrid::setOwnInput(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
}

void SlidingGrid::b_clicks(int button) {
    if (puzzleComplete_ || moved_) {
        return;
    }
    mcount_ = 0;
    if (SceneServices* s = SceneServices::of(this)) {
        s->playEffect("change");
    }
    move_fun(button);
}

void SlidingGrid::move_fun(int g) {
    const int dx = kButtonX[g - 1];
    const int dy = kButtonY[g - 1];
    const int keyColumn = cells_[piece(kKey).pos].aa;
    bool anything = false;
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            Cell& cell = cellAt(c, r);
            if (cell.enab != 1) {
                continue;
            }
            Piece& p = piece(cell.pos);
            if (c != keyColumn) {
                if (vertical(g)) {
                    movePiece(p);
                    anything = true;
                }
                continue;
            }
            if (vertical(g)) {
                checkfun(cell, g);
            }
            if (p.count != 0) {
                continue;
            }
            if (p.num == kKey) {
                p.dirx = dx;
                p.diry = dy;
                int to = keyColumn + dx;
                if (to < 1 || to > kColumns) {
                    continue;
                }
                Cell& target = cellAt(to, wrap(r + dy));
                if (!vertical(g) && target.enab != 0) {
                    p.count += 1;
                }
                if (target.tempEnab != kWall && p.count == 0) {
                    movePiece(p);
                    anything = true;
                }
            } else if (vertical(g)) {
                movePiece(p);
                anything = true;
            }
        }
    }
    if (anything) {
        setOwnInput(false);
        moved_ = true;
        after(kMoveMs, [this] { tweenEnd(); });
    } else {
        tweenEnd();
    }
}

SlidingGrid::Piece* SlidingGrid::standing(Cell& cell, int direction) {
    if (cell.enab != 1) {
        return nullptr;
    }
    Piece& p = piece(cell.pos);
    if (p.num == kKey) {
        p.diry = direction;
    }
    return &p;
}

void SlidingGrid::checkfun(Cell& cell, int g) {
    const int D = kButtonY[g - 1];
    Piece& P = piece(cell.pos);
    if (P.num == kKey) {
        P.diry = D;
    }
    const int d = P.diry;
    Cell& ahead = cellAt(cell.aa, wrap(cell.bb + d));
    Cell& behind = cellAt(cell.aa, wrap(cell.bb - d));
    Piece* front = standing(ahead, D);
    Piece* back = standing(behind, D);
    if (back && back->diry != d) {
        if (P.num == kKey || front) {
            P.count = 1;
            return;
        }
    }
    if (P.num == kKey && ahead.tempEnab == kWall) {
        P.count = 1;
        if (back && back->diry == d) {
            back->count = 1;
        }
        return;
    }
    if (front) {
        if (front->diry != d) {
            P.count = 1;
            front->count = 1;
            return;
        }
        if (front->count > 0) {
            P.count = 1;
            return;
        }
    }
    ++mcount_;
    if (mcount_ < 3 && front) {
        checkfun(ahead, g);
    }
}

void SlidingGrid::movePiece(Piece& p) {
    DisplayObject* o = p.clip.get();
    if (!o) {
        return;
    }
    p.vx = o->x() + (p.num == kKey ? kColumnStep * p.dirx : 0);
    p.vy = o->y() + kRowStep * p.diry;
    const int num = p.num;
    if (p.vy >= kBottomRowY + 10 || p.vy < kTopRowY - 20) {
        bool leftAtBottom = p.vy >= kBottomRowY + 10;
        tween(*o, {p.vx, p.vy, {}, {}, {}}, kHalfStepMs,
              [this, num, leftAtBottom] { tweenEnd2(num, leftAtBottom); });
        return;
    }
    tween(*o, {p.vx, p.vy, {}, {}, {}}, kStepMs, [this, num] { tweenEnd3(num); });
    DisplayObject* lock = child("lock");
    if (num == kKey && lock && std::abs(p.vx - lock->x()) < 10 && std::abs(p.vy - lock->y()) < 10) {
        engine::Handle<DisplayObject> key(o);
        after(kFadeDelayMs, [this, key] {
            if (DisplayObject* k = key.get()) {
                tween(*k, {{}, {}, {}, {}, kFadedAlpha}, kFadeMs);
            }
        });
    }
}

void SlidingGrid::tweenEnd2(int num, bool leftAtBottom) {
    Piece& p = piece(num);
    DisplayObject* o = p.clip.get();
    if (!o) {
        return;
    }
    o->setPosition(p.vx, leftAtBottom ? kAboveGrid : kBelowGrid);
    p.vy = leftAtBottom ? kTopRowY : kBottomRowY;
    tween(*o, {p.vx, p.vy, {}, {}, {}}, kHalfStepMs, [this, num] { tweenEnd3(num); });
}

void SlidingGrid::tweenEnd3(int num) {
    Piece& p = piece(num);
    if (DisplayObject* o = p.clip.get()) {
        o->setPosition(p.vx, p.vy);
    }
}

void SlidingGrid::tweenEnd() {
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            Cell& cell = cellAt(c, r);
            if (cell.tempEnab != kWall) {
                cell.tempEnab = 0;
            }
            cell.enab = 0;
            DisplayObject* area = cell.clip.get();
            if (!area) {
                continue;
            }
            for (Piece& p : pieces_) {
                DisplayObject* o = p.clip.get();
                if (!o || !area->hitTestPoint(o->localToGlobal({0, 0}), true)) {
                    continue;
                }
                p.count = 0;
                p.pos = cellIndex(c, r);
                cell.pos = p.num;
                if (cell.tempEnab != kWall) {
                    cell.tempEnab = 1;
                }
                cell.enab = 1;
                break;
            }
        }
    }
    DisplayObject* key = piece(kKey).clip.get();
    DisplayObject* lock = child("lock");
    if (key && lock && lock->hitTestPoint(key->localToGlobal({0, 0}), true)) {
        win();
    }
    moved_ = false;
    setOwnInput(true);
}

void SlidingGrid::win() {
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    SceneServices* s = SceneServices::of(this);
    if (s) {
        s->playEffect("puzsound");
    }
    st->slidingGridSolved = true;
    puzzleComplete_ = true;
    piece(kKey).clip.get()->setVisible(false);
    if (auto* dd = dynamic_cast<engine::Clip*>(path("lock.dd"))) {
        dd->gotoAndStop(2);
    }
    // The wait belongs to the board: a player who has left "f44" by then stays where they
    // are, and the next showing of "f44" passes on to "f45".
    after(kWinWaitMs, [this] {
        if (SceneServices* sc = SceneServices::of(this)) {
            sc->showView("f45");
        }
    });
}

} // namespace puzzles
