/*
 * Works out which pictures the stage may need soon, and at what pixel size, from the live display
 * tree and from the timeline data of clips not built yet. A Collector first notes what is drawn
 * now. Everything found afterwards goes through its add, which keeps the first sight of each
 * picture and size, so the order of the collecting calls in artAhead is the order of the result.
 * All walks carry a matrix down from the root's parent, so sizes come out as they would on the
 * stage.
 */
#include "lookahead.h"

#include "clip.h"
#include "leaves.h"
#include "library.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>

namespace engine {

namespace {

using ArtKey = std::tuple<std::string, int, int>;

struct Collector {
    std::set<ArtKey> shown, listed;
    std::vector<ArtAhead> out;

    // The size is the art's own size times the scales of its matrix, rounded to whole pixels: art
    // of 100 by 50 at scale 1.5 gives 150 by 75. Scales that round alike share one key.
    static ArtKey keyOf(const std::string& id, double w, double h, const Matrix& m) {
        return {id, int(std::lround(w * m.scaleX())), int(std::lround(h * m.scaleY()))};
    }

    void add(const ArtKey& k) {
        // collectShown must have run before the first add, since filling `shown` later takes
        // nothing out of `out`. A size that rounds to 0 is dropped.
        if (std::get<1>(k) > 0 && std::get<2>(k) > 0 && !shown.count(k) &&
            listed.insert(k).second) {
            out.push_back({std::get<0>(k), std::get<1>(k), std::get<2>(k)});
        }
    }

    // What the tree draws now, so that it is never listed as ahead.
    void collectShown(const DisplayObject& o, const Matrix& parent) {
        // Ends the walk for the whole subtree, so art below a hidden or fully transparent object
        // does not count as shown.
        if (!o.visible() || o.alpha() <= 0) {
            return;
        }
        Matrix m = parent * o.localMatrix();
        if (auto* art = dynamic_cast<const Art*>(&o)) {
            shown.insert(keyOf(art->artId(), art->artWidth(), art->artHeight(), m));
        }
        for (auto& c : o.children()) {
            collectShown(*c, m);
        }
    }

    // The art of everything below `o`, hidden or not.
    void collectAll(const DisplayObject& o, const Matrix& parent) {
        Matrix m = parent * o.localMatrix();
        if (auto* art = dynamic_cast<const Art*>(&o)) {
            add(keyOf(art->artId(), art->artWidth(), art->artHeight(), m));
        }
        for (auto& c : o.children()) {
            collectAll(*c, m);
        }
    }

    void collectHidden(const DisplayObject& o, const Matrix& parent) {
        Matrix m = parent * o.localMatrix();
        if (!o.visible()) {
            // Passes `parent`, not `m`: collectAll applies the object's own matrix itself, and `m`
            // would apply it twice.
            collectAll(o, parent);
            return;
        }
        for (auto& c : o.children()) {
            collectHidden(*c, m);
        }
    }

    // The art of a frame of a class as it would be built, into `depth` levels of clips.
    void collectFrame(const ClipLibrary* lib, const ClipClassData& data, int frame, const Matrix& m,
                      int depth) {
        // No clip is built here: each span's content is placed by its transform at this frame, as
        // a child would be.
        for (const Span& span : data.spans) {
            if (!span.covers(frame) || !span.visible) {
                continue;
            }
            Transform t = span.transformAt(frame);
            Matrix sm = m * Matrix::fromTransform(t.x, t.y, t.scaleX, t.scaleY, t.rotation);
            if (auto* art = std::get_if<ArtRef>(&span.content)) {
                add(keyOf(art->artId, art->w, art->h, sm));
            } else if (auto* ref = std::get_if<ClipRef>(&span.content); ref && lib && depth > 0) {
                // The depth ends the recursion even for a class that contains itself. A class the
                // library does not know adds nothing.
                if (const ClipClassData* child = lib->classData(ref->className)) {
                    collectFrame(lib, *child, 1, sm, depth - 1);
                    // A clip that arrives often goes on to its first label at once (a room
                    // to its first view); one that stood in the room before may come back at
                    // any of them (a door left open).
                    std::set<int> labelled;
                    for (const auto& [label, at] : child->labels) {
                        labelled.insert(at);
                    }
                    // Frame 1 was collected just above. Labels at 1, 5, 5 and 9 leave frames 5 and
                    // 9, each visited once.
                    labelled.erase(1);
                    for (int at : labelled) {
                        collectFrame(lib, *child, at, sm, depth - 1);
                    }
                }
            }
        }
    }

    // Holds a plain pointer into the tree, so it is good only while the tree stays as it is;
    // artAhead uses it up within one call.
    struct FrameAhead {
        int distance;
        const Clip* clip;
        int frame;
        Matrix m;
    };

    void collectFrames(const DisplayObject& o, const Matrix& parent,
                       std::vector<FrameAhead>& frames) {
        if (!o.visible()) {
            return;
        }
        Matrix m = parent * o.localMatrix();
        if (auto* clip = dynamic_cast<const Clip*>(&o); clip && clip->totalFrames() > 1) {
            bool nextLabelled = false;
            // On frame 3 with labels at 1, 4 and 10, this gives distances 2, 1 and 7. As 4 is
            // labelled, the next frame is not added again below.
            for (const auto& [label, frame] : clip->timeline().labels) {
                if (frame != clip->currentFrame()) {
                    frames.push_back({std::abs(frame - clip->currentFrame()), clip, frame, m});
                }
                nextLabelled = nextLabelled || frame == clip->currentFrame() + 1;
            }
            // The frame after this one, labelled or not: where a lock's panel swings open.
            if (!nextLabelled && clip->currentFrame() < clip->totalFrames()) {
                frames.push_back({1, clip, clip->currentFrame() + 1, m});
            }
        }
        for (auto& c : o.children()) {
            collectFrames(*c, m, frames);
        }
    }
};

// How many clips deep collectFrame goes below its starting frame. Each level also visits the
// child's labelled frames, so the work can multiply with every level added.
constexpr int kClipLevels = 6;

} // namespace

std::vector<ArtAhead> artShown(const DisplayObject& root) {
    Collector c;
    // Starts from the parent's matrix because collectShown applies the root's own.
    c.collectShown(root, root.parent() ? root.parent()->globalMatrix() : Matrix{});
    std::vector<ArtAhead> out;
    for (const ArtKey& k : c.shown) {
        // `shown` is filled without add's size test, so empty sizes are left out here. The result
        // is sorted by id, width and height, as the set is.
        if (std::get<1>(k) > 0 && std::get<2>(k) > 0) {
            out.push_back({std::get<0>(k), std::get<1>(k), std::get<2>(k)});
        }
    }
    return out;
}

std::vector<ArtAhead> artAhead(const DisplayObject& root, const Reach& reach) {
    Collector c;
    Matrix base = root.parent() ? root.parent()->globalMatrix() : Matrix{};
    c.collectShown(root, base);
    // Calling an empty std::function would throw, so without a reach there are simply no reached
    // frames.
    std::vector<FrameInReach> reached = reach ? reach(root) : std::vector<FrameInReach>{};
    std::stable_sort(reached.begin(), reached.end(),
                     [](const auto& a, const auto& b) { return a.taps < b.taps; });
    // The two passes split the reached frames without overlap: with taps of 1, 1 and 3, the first
    // takes two and the second takes one.
    auto collectReached = [&](bool oneTap) {
        for (const FrameInReach& f : reached) {
            if (f.clip && (f.taps <= 1) == oneTap) {
                c.collectFrame(f.clip->library(), f.clip->timeline(), f.frame,
                               f.clip->globalMatrix(), kClipLevels);
            }
        }
    };
    collectReached(true);
    c.collectHidden(root, base);
    collectReached(false);
    std::vector<Collector::FrameAhead> frames;
    c.collectFrames(root, base, frames);
    // Stable, so frames equally far away keep the order in which the tree walk met them.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    for (const auto& f : frames) {
        c.collectFrame(f.clip->library(), f.clip->timeline(), f.frame, f.m, kClipLevels);
    }
    return c.out;
}

} // namespace engine
