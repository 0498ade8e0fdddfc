#include "support/game_fixture.h"

#include "app/monkey.h"
#include "assets/asset_paths.h"
#include "platform/sdl/screenshot.h"

#include <gmock/gmock.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {

using app::Monkey;
using lockroom_test::gameLibrary;

constexpr int kEvents = 2000;

// The screen at a failure, for the report; its path goes into the message.
std::string shotOf(engine::testkit::Harness& h, const Monkey::Failure& f) {
    auto dir = std::filesystem::temp_directory_path() / "lockroom-monkey";
    std::filesystem::create_directories(dir);
    auto file = dir / Monkey::screenFile(f.seed, f.event);
    auto r = engine::sdl::renderStageToPng(h.stage(), assets::assetPaths().art, file.string());
    return r.ok ? "the screen: " + file.string() : "no screenshot: " + r.error;
}

class MonkeySeed : public ::testing::TestWithParam<uint64_t> {
protected:
    engine::testkit::Harness h;
};

TEST_P(MonkeySeed, EveryInvariantHoldsForTwoThousandEvents) {
    Monkey monkey(h, gameLibrary(), GetParam());
    std::optional<Monkey::Failure> f = monkey.run(kEvents);
    ASSERT_FALSE(f) << Monkey::describe(*f) << shotOf(h, *f)
                    << "\nreplay: lockroom-driver --monkey " << GetParam() << " --events "
                    << f->event << " --trace";
    EXPECT_TRUE(monkey.reach().views.count("main")) << "the player got into the room";
}

// Twenty seeds, one test each, so that ctest runs them side by side.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeed, ::testing::Range<uint64_t>(1, 21));

TEST(MonkeyRepeats, TheSameSeedPlaysTheSameEvents) {
    auto trace = [](uint64_t seed) {
        engine::testkit::Harness h;
        Monkey monkey(h, gameLibrary(), seed);
        std::ostringstream out;
        monkey.traceTo(&out);
        EXPECT_FALSE(monkey.run(400));
        return out.str() + std::to_string(h.stage().nowMs());
    };
    std::string first = trace(11);
    EXPECT_EQ(first, trace(11));
    EXPECT_NE(first, trace(12)) << "another seed plays another game";
}

// Each invariant, broken on purpose, is reported at the next event with the seed.
struct Breakage {
    const char* name;
    std::function<void(engine::testkit::Harness&, scene::SceneClip&)> breakIt;
    const char* reported;
};

void PrintTo(const Breakage& b, std::ostream* out) {
    *out << b.name;
}

class MonkeyCatches : public ::testing::TestWithParam<Breakage> {
protected:
    engine::testkit::Harness h;
};

TEST_P(MonkeyCatches, ABrokenInvariant) {
    Monkey monkey(h, gameLibrary(), 5);
    ASSERT_TRUE(h.tap("gameAll.playbtn").ok);
    ASSERT_TRUE(h.tap("gameAll.skipbtn").ok);
    h.advance(100);
    auto* scene = h.findAs<scene::SceneClip>("gameAll.games");
    ASSERT_TRUE(scene);
    // A first event lets the monkey see the game as it stands.
    scene->gameState().bowlTaken = true;
    ASSERT_FALSE(monkey.run(1));
    GetParam().breakIt(h, *scene);
    std::optional<Monkey::Failure> f = monkey.run(1);
    ASSERT_TRUE(f) << GetParam().name << " went unseen";
    EXPECT_THAT(f->why, ::testing::HasSubstr(GetParam().reported));
    EXPECT_EQ(f->seed, 5u);
    EXPECT_EQ(f->event, 1);
    EXPECT_THAT(Monkey::describe(*f), ::testing::HasSubstr("seed 5, event 1: " + f->commands));
}

engine::DisplayObject* heldBowl(scene::SceneClip& s) {
    engine::DisplayObject* bowl = s.inventory().slot("Bowl");
    bowl->setVisible(true);
    s.inventory().add(bowl);
    return bowl;
}

INSTANTIATE_TEST_SUITE_P(
    Invariants, MonkeyCatches,
    ::testing::Values(
        Breakage{"a lock left on",
                 [](engine::testkit::Harness& h, scene::SceneClip& s) {
                     s.lockInput();
                     h.advance(Monkey::kMaxLockMs + 100);
                 },
                 "input lock has stayed on"},
        Breakage{"a drag flag left set",
                 [](engine::testkit::Harness& h, scene::SceneClip& s) {
                     s.gameState().draggingItem = true;
                     h.advance(Monkey::kMaxDragFlagMs + 100);
                 },
                 "IsClick has stayed set"},
        Breakage{
            "a slot held twice",
            [](engine::testkit::Harness&, scene::SceneClip& s) { s.inventory().add(heldBowl(s)); },
            "Bowl is twice in the held list"},
        Breakage{"a slot off its cell",
                 [](engine::testkit::Harness&, scene::SceneClip& s) {
                     engine::DisplayObject* bowl = heldBowl(s);
                     bowl->setX(bowl->x() + 37);
                 },
                 "off the grid of the bar"},
        Breakage{"a slot off the row",
                 [](engine::testkit::Harness&, scene::SceneClip& s) { heldBowl(s)->setY(80); },
                 "off the bar's row"},
        Breakage{
            "a pickup flag cleared",
            [](engine::testkit::Harness&, scene::SceneClip& s) { s.gameState().bowlTaken = false; },
            "bowl_Taken was cleared during a game"},
        Breakage{"an end of the app of its own",
                 [](engine::testkit::Harness& h, scene::SceneClip&) { h.app().end(0); },
                 "without a tap on the exit button"},
        Breakage{"a Back key given away",
                 [](engine::testkit::Harness& h, scene::SceneClip&) { h.app().defaultBack(); },
                 "the Back key was handed to the platform"}),
    [](const ::testing::TestParamInfo<Breakage>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += *c;
            }
        }
        return name;
    });

} // namespace
