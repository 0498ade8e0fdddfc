/*
 * Samples the stage at the centre of each grid cell, finds the listener that hears a press there,
 * and gathers the answers by object. The whole grid is filled first; a second pass then widens
 * each object's box and looks back at the cells above and to the left to find its largest square.
 * Nothing is kept between calls, so a result describes the stage as it stood then.
 */
#include "tap_targets.h"

#include "platform/stage.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace app {

using engine::DisplayObject;
using engine::EventType;
using engine::Point;
using engine::Rect;

bool listensToFinger(const DisplayObject& o) {
    return o.listenerCount(EventType::Press) + o.listenerCount(EventType::Release) +
               o.listenerCount(EventType::Tap) >
           0;
}

DisplayObject* controlAt(const engine::Stage& stage, Point p) {
    DisplayObject* o = stage.targetAt(p);
    while (o && !listensToFinger(*o)) {
        o = o->parent();
    }
    return o;
}

std::vector<TapTarget> tapTargets(const engine::Stage& stage, double step) {
    // Rounding down leaves out a strip narrower than a step at the far edges: a width of 100 with
    // a step of 30 gives 3 columns.
    const int cols = int(std::floor(stage.stageWidth() / step));
    const int rows = int(std::floor(stage.stageHeight() / step));
    std::vector<DisplayObject*> heard(size_t(cols) * size_t(rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            heard[size_t(r) * size_t(cols) + size_t(c)] =
                controlAt(stage, {(c + 0.5) * step, (r + 0.5) * step});
        }
    }
    std::vector<TapTarget> out;
    std::map<DisplayObject*, size_t> index;
    // side[r][c]: the side, in cells, of the largest square of one object's cells whose
    // lower right corner is cell (r, c).
    std::vector<int> side(heard.size(), 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const size_t at = size_t(r) * size_t(cols) + size_t(c);
            DisplayObject* o = heard[at];
            if (!o) {
                continue;
            }
            // The map holds positions in `out`, not pointers, because push_back may move the
            // elements.
            auto [it, added] = index.emplace(o, out.size());
            const Rect cell{c * step, r * step, step, step};
            if (added) {
                out.push_back({o, cell, cell});
            }
            TapTarget& t = out[it->second];
            const double x0 = std::min(t.reached.x, cell.x), y0 = std::min(t.reached.y, cell.y);
            const double x1 = std::max(t.reached.right(), cell.right());
            const double y1 = std::max(t.reached.bottom(), cell.bottom());
            t.reached = {x0, y0, x1 - x0, y1 - y0};
            int s = 1;
            if (r > 0 && c > 0) {
                const size_t up = at - size_t(cols), left = at - 1, diag = up - 1;
                auto same = [&](size_t k) { return heard[k] == o ? side[k] : 0; };
                // The shortest of the squares ending above, to the left and on the diagonal limits
                // this one: sides 2, 1 and 2 give 1 + 1 = 2. A neighbour heard by another object
                // counts as 0.
                s = 1 + std::min({same(up), same(left), same(diag)});
            }
            side[at] = s;
            if (s * step > t.largestSquare.w) {
                t.largestSquare = {(c + 1 - s) * step, (r + 1 - s) * step, s * step, s * step};
            }
        }
    }
    return out;
}

} // namespace app
