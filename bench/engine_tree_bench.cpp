// The engine's cost at a tick and at a hit test as the tree grows: 1,000 to 20,000 clips,
// of which a fixed set plays (spinners on a few walls) and the rest stand stopped, as the
// fixtures of a room wait for a tap. Takes the clip counts as arguments.

#include "platform/library.h"
#include "platform/stage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Walls whose spinners and shelves play; every other wall's clips are stopped.
constexpr int kPlayingWalls = 4;

Span span(std::string instance, ChildContent content, int first, int last, Transform at,
          int layer = 0) {
    return Span::standing(std::move(instance), std::move(content), first, last, at, layer);
}

ShapeSpec hitArea(Rect box) {
    ShapeSpec s;
    s.box = box;
    return s;
}

// A spinning indicator: a twelve-frame loop with an animated needle and a script.
class Spinner : public Clip {
public:
    Spinner() {
        addFrameScript(6, [this] {
            if (DisplayObject* cap = child("cap")) {
                cap->setAlpha(cap->alpha() == 1 ? 0.5 : 1);
            }
        });
    }
};

void addClasses(ClipLibrary& lib) {
    ClipClassData leaf;
    leaf.name = "Leaf";
    leaf.spans.push_back(span("art", ArtRef{"leaf", 20, 20}, 1, 1, {}));
    leaf.spans.push_back(span("hit", hitArea({0, 0, 20, 20}), 1, 1, {}, 1));
    lib.addClass(leaf);

    ClipClassData spinner;
    spinner.name = "Spinner";
    spinner.totalFrames = 12;
    Span needle = span("needle", ArtRef{"needle", 4, 16}, 1, 12, {10, 10, 1, 1, 0, 1});
    needle.keys.push_back({12, {10, 10, 1, 1, 330, 1}});
    spinner.spans.push_back(needle);
    spinner.spans.push_back(span("cap", ClipRef{"Leaf"}, 1, 12, {}, 1));
    lib.addClass(spinner);
    lib.addBehaviour("Spinner", [] { return std::make_shared<Spinner>(); });

    ClipClassData shelf;
    shelf.name = "Shelf";
    shelf.totalFrames = 2;
    for (int i = 0; i < 3; ++i) {
        shelf.spans.push_back(
            span("item" + std::to_string(i), ClipRef{"Leaf"}, 1, 2, {22.0 * i, 0, 1, 1, 0, 1}));
    }
    lib.addClass(shelf);

    ClipClassData group;
    group.name = "Group";
    for (int i = 0; i < 3; ++i) {
        group.spans.push_back(
            span("spin" + std::to_string(i), ClipRef{"Spinner"}, 1, 1, {22.0 * i, 0, 1, 1, 0, 1}));
    }
    for (int i = 0; i < 4; ++i) {
        group.spans.push_back(
            span("leaf" + std::to_string(i), ClipRef{"Leaf"}, 1, 1, {22.0 * i, 22, 1, 1, 0, 1}));
    }
    group.spans.push_back(span("shelf", ClipRef{"Shelf"}, 1, 1, {0, 44}));
    lib.addClass(group);

    ClipClassData wall;
    wall.name = "Wall";
    for (int i = 0; i < 5; ++i) {
        wall.spans.push_back(
            span("group" + std::to_string(i), ClipRef{"Group"}, 1, 1, {0, 70.0 * i, 1, 1, 0, 1}));
    }
    lib.addClass(wall);
}

int countClips(const DisplayObject& o) {
    int n = dynamic_cast<const Clip*>(&o) ? 1 : 0;
    for (auto& c : o.children()) {
        n += countClips(*c);
    }
    return n;
}

void stopAll(DisplayObject& o) {
    if (auto* clip = dynamic_cast<Clip*>(&o)) {
        clip->stop();
    }
    for (auto& c : o.children()) {
        stopAll(*c);
    }
}

// Walls side by side (several to a screen column, as in a scrolling strip) and single
// leaves up to exactly `total` clips. The bottom right corner stays empty.
struct Scene {
    ClipLibrary lib;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(Ports{});
    int clips = 0;

    explicit Scene(int total) {
        addClasses(lib);
        auto root = std::make_shared<Sprite>();
        root->setName("root");
        stage->addChild(root);
        int wallClips = countClips(*lib.create("Wall"));
        for (int i = 0; clips + wallClips <= total; ++i) {
            DisplayObject* wall = root->addChild(lib.create("Wall"));
            wall->setPosition((i % 9) * 90.0, (i / 9 % 2) * 40.0);
            if (i >= kPlayingWalls) {
                stopAll(*wall);
            }
            clips += wallClips;
        }
        for (int i = 0; clips < total; ++i, ++clips) {
            DisplayObject* leaf = root->addChild(lib.create("Leaf"));
            leaf->setName("loose" + std::to_string(i));
            leaf->setPosition(i * 13 % 700, 440);
        }
    }

    void tick() {
        Scheduler& s = stage->scheduler();
        s.advanceTo(static_cast<int64_t>(s.ticks() + 1) * 1000000 / Scheduler::kTicksPerSecond);
    }
};

template <class F> double averageUs(int times, F&& f) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
        f();
    }
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / times;
}

struct Row {
    int clips;
    size_t playing;
    double tickUs, missUs, hitUs, pairUs;
};

Row measure(int total) {
    Scene s(total);
    s.tick(); // the first frame scripts stop what stands still
    Row r{s.clips, s.stage->playingCount(), 0, 0, 0, 0};
    volatile DisplayObject* sink = nullptr;
    // The first hit test after the scene is built measures every subtree once.
    double firstUs = averageUs(1, [&] { sink = s.stage->targetAt({790, 470}); });
    r.tickUs = averageUs(300, [&] { s.tick(); });
    r.missUs = averageUs(300, [&] { sink = s.stage->targetAt({790, 470}); });
    r.hitUs = averageUs(300, [&] { sink = s.stage->targetAt({400, 200}); });
    // As in play: every tick moves the needles, and the finger's test comes after it.
    r.pairUs = averageUs(300, [&] {
        s.tick();
        sink = s.stage->targetAt({790, 470});
    });
    (void)sink;
    (void)firstUs;
    return r;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        counts.push_back(std::max(100, std::atoi(argv[i])));
    }
    if (counts.empty()) {
        counts = {1000, 5000, 10000, 20000};
    }
    std::printf("engine: one tick and one hit test that finds nothing (mean of 300 each; the\n"
                "last column is a tick followed by the test, as in play)\n");
    std::printf("  %7s %8s %10s %14s %13s %12s\n", "clips", "playing", "tick us", "miss hit us",
                "deep hit us", "tick+miss");
    double at10k = -1;
    for (int n : counts) {
        Row r = measure(n);
        double sum = r.pairUs;
        std::printf("  %7d %8zu %10.1f %14.1f %13.1f %9.3f ms\n", r.clips, r.playing, r.tickUs,
                    r.missUs, r.hitUs, sum / 1000);
        if (n == 10000) {
            at10k = sum / 1000;
        }
    }
    if (at10k >= 0) {
        std::printf("  goal 4: tick + hit test at 10,000 clips %.3f ms (goal <= 0.5 ms; baseline "
                    "0.73 ms on this scene, 1.5 ms + 5 ms with every spinner playing)\n",
                    at10k);
    }
    return 0;
}
