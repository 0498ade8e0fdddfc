// One timeline tick and hit tests over a tree of 5,000 clips, the size of a busy scene.

#include "platform/library.h"
#include "platform/stage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace engine;

namespace {

constexpr int kClips = 5000;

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

// The stage with walls side by side (several to a screen column, as in a scrolling
// strip) and single leaves up to exactly kClips clips.
struct Scene {
    ClipLibrary lib;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(Ports{});
    int clips = 0;

    Scene() {
        addClasses(lib);
        auto root = std::make_shared<Sprite>();
        root->setName("root");
        stage->addChild(root);
        int wallClips = countClips(*lib.create("Wall"));
        for (int i = 0; clips + wallClips <= kClips; ++i) {
            DisplayObject* wall = root->addChild(lib.create("Wall"));
            wall->setPosition((i % 9) * 90.0, (i / 9 % 2) * 40.0);
            clips += wallClips;
        }
        for (int i = 0; clips < kClips; ++i, ++clips) {
            DisplayObject* leaf = root->addChild(lib.create("Leaf"));
            leaf->setName("loose" + std::to_string(i));
            leaf->setPosition(i * 13 % 780, 440);
        }
    }

    void tick() {
        Scheduler& s = stage->scheduler();
        s.advanceTo(static_cast<int64_t>(s.ticks() + 1) * 1000000 / Scheduler::kTicksPerSecond);
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_OneTick(benchmark::State& state) {
    Scene& s = scene();
    std::chrono::duration<double, std::micro> spent{};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        s.tick();
        spent += std::chrono::steady_clock::now() - start;
    }
    state.counters["clips"] = s.clips;
    state.counters["us_per_frame"] = spent.count() / static_cast<double>(state.iterations());
    state.counters["frame_budget_pct"] = spent.count() / static_cast<double>(state.iterations()) /
                                         (1e6 / Scheduler::kTicksPerSecond) * 100;
}
BENCHMARK(BM_OneTick)->Unit(benchmark::kMicrosecond);

// Points over the top of the tree, deep inside it, on a lone leaf and on empty stage.
const Point kProbes[] = {{11, 11}, {400, 200}, {765, 300}, {5, 445}, {790, 470}};

void BM_HitTest(benchmark::State& state) {
    Scene& s = scene();
    Point p = kProbes[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.stage->targetAt(p));
    }
    DisplayObject* hit = s.stage->targetAt(p);
    state.SetLabel("(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ") -> " +
                   (hit ? hit->name() : std::string("nothing")));
}
BENCHMARK(BM_HitTest)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_StageBounds(benchmark::State& state) {
    Scene& s = scene();
    DisplayObject* root = s.stage->child("root");
    for (auto _ : state) {
        benchmark::DoNotOptimize(root->bounds());
    }
}
BENCHMARK(BM_StageBounds)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
