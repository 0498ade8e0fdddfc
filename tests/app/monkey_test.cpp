#include "support/game_fixture.h"

#include "app/monkey.h"
#include "app/monkey_starts.h"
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

std::string testName(std::string s) {
    for (char& c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return s;
}

// Where the seeds of a start are expected to get in their events: views and flags near the
// start that a player who wanders from there finds. A seed that no longer gets there shows
// a player stuck, or a way in the room that closed.
struct Reaches {
    const char* from; // a midway start, "" for the title
    std::vector<uint64_t> seeds;
    std::vector<const char*> views;
    std::vector<const char*> flags;
};

const Reaches kReaches[] = {
    {"",
     {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
     {"main", "f1", "f4", "f10", "f11"},
     {"bowl_Taken", "matchbox_Taken", "necklaceknow"}},
    {"knife_Taken", {21, 22}, {"f14", "f15", "f21", "f30"}, {"cutter_Taken", "key_hit"}},
    {"boxopen-set", {39, 40}, {"f17", "f21"}, {"feilen_Taken", "cutter_hit", "mkey_Taken"}},
    {"KeyInTheDarkBoxThenCandle:mcandlereach", {25, 26}, {"f21"}, {"cutter_hit"}},
    {"darkbox_Taken", {27, 28}, {"f27", "f28", "f50", "f51"}, {"darkbox_Taken", "pinkball_Taken"}},
    {"arrowopen-set", {29, 30}, {"f31", "f32"}, {"redball_Taken"}},
    {"arr_puzz-set", {31, 32}, {"f44", "f45"}, {"icon3_Taken"}},
    {"finaldoor-set", {33, 34}, {"f47", "f48"}, {"card30_Taken", "mainkey_Taken"}},
    {"mainkey_hit-set", {35, 36}, {"f48", "f49"}, {}},
    // The end screen: playing again is a new game from the title.
    {"FinalGameScore-set", {37, 38}, {"main", "f4"}, {"bowl_Taken"}},
};

struct SeedCase {
    uint64_t seed;
    const Reaches* reaches;
};

void PrintTo(const SeedCase& c, std::ostream* out) {
    *out << "seed " << c.seed << " from " << (*c.reaches->from ? c.reaches->from : "the title");
}

std::vector<SeedCase> seedCases() {
    std::vector<SeedCase> out;
    for (const Reaches& r : kReaches) {
        for (uint64_t seed : r.seeds) {
            out.push_back({seed, &r});
        }
    }
    return out;
}

class MonkeySeed : public ::testing::TestWithParam<SeedCase> {
protected:
    engine::testkit::Harness h;
};

TEST_P(MonkeySeed, EveryInvariantHoldsAndItGetsWhereItsStartLeads) {
    const SeedCase& c = GetParam();
    const Reaches& r = *c.reaches;
    const app::MidwayStart* from = *r.from ? app::midwayStart(r.from) : nullptr;
    ASSERT_TRUE(!*r.from || from) << "the whole-game play has no mark " << r.from;
    Monkey monkey(h, gameLibrary(), c.seed, {}, from);
    std::optional<Monkey::Failure> f = monkey.run(kEvents);
    ASSERT_FALSE(f) << Monkey::describe(*f) << shotOf(h, *f)
                    << "\nreplay: " << Monkey::replayCommand(*f);
    const Monkey::Reach& reach = monkey.reach();
    for (const char* view : r.views) {
        EXPECT_TRUE(reach.views.count(view)) << "the player got to view " << view;
    }
    for (const char* flag : r.flags) {
        EXPECT_TRUE(reach.flagsSet.count(flag)) << "the player set " << flag;
    }
}

// One test each, so that ctest runs them side by side.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeed, ::testing::ValuesIn(seedCases()),
                         [](const ::testing::TestParamInfo<SeedCase>& info) {
                             const char* from = info.param.reaches->from;
                             return "Seed" + std::to_string(info.param.seed) + "From" +
                                    testName(*from ? from : "Title");
                         });

TEST(MonkeyRepeats, TheSameSeedPlaysTheSameEvents) {
    auto trace = [](uint64_t seed, const app::MidwayStart* from) {
        engine::testkit::Harness h;
        Monkey monkey(h, gameLibrary(), seed, {}, from);
        std::ostringstream out;
        monkey.traceTo(&out);
        EXPECT_FALSE(monkey.run(400));
        return out.str() + std::to_string(h.stage().nowMs());
    };
    std::string first = trace(11, nullptr);
    EXPECT_EQ(first, trace(11, nullptr));
    EXPECT_NE(first, trace(12, nullptr)) << "another seed plays another game";
    const app::MidwayStart* from = app::midwayStart("darkbox_Taken");
    ASSERT_TRUE(from);
    EXPECT_EQ(trace(11, from), trace(11, from)) << "from a start as well";
}

TEST(MonkeyStarts, TheStartsAreThePlaysMarksAndEachStartOfTheAppPlaysItsStartAgain) {
    // The starts come from the play's own marks, in every order of its chain.
    const auto& starts = app::midwayStarts();
    for (const char* name : {"bowl_Taken", "arrowopen", "arrowopen-set", "mainkey_hit-set",
                             "NicheLitBeforeTheKeyBox:mcandlereach"}) {
        EXPECT_TRUE(app::midwayStart(name)) << name;
    }
    std::set<std::string> names;
    for (const app::MidwayStart& s : starts) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name << " twice";
    }
    EXPECT_TRUE(app::startForSeed(starts.size()) == nullptr) << "the title is one of the choices";

    engine::testkit::Harness h;
    Monkey monkey(h, gameLibrary(), 1, {}, app::midwayStart("darkbox_Taken"));
    auto held = [&] {
        std::string list;
        for (engine::DisplayObject* slot :
             h.findAs<scene::SceneClip>("gameAll.games")->inventory().held()) {
            list += (list.empty() ? "" : " ") + slot->name();
        }
        return list;
    };
    const std::string atTheStart = held();
    EXPECT_EQ(atTheStart, "Jewelbox Paper2469") << "where the play stood at its mark";
    // Back twice closes the app, as a phone does; the player starts it again.
    ASSERT_FALSE(monkey.runEvent({"key back", "key back"}));
    EXPECT_EQ(monkey.reach().restarts, 1);
    EXPECT_EQ(held(), atTheStart);
    EXPECT_EQ(h.findAs<scene::SceneClip>("gameAll.games")->currentLabel(), "f2");
}

// What the outside test did to the game behind its dialogs, played as the random player's
// events from a point of the whole game where it matters: a drag whose finger is still down
// when Back brings the exit dialog, and typing into the letter lock behind the help menu and
// behind the exit dialog. Every one is checked as each event is.
TEST(MonkeyBehindADialog, AnItemDroppedOrAWordTypedThereChangesNothing) {
    engine::testkit::Harness h;
    Monkey monkey(h, gameLibrary(), 3, {}, app::midwayStart("knife_Taken"));
    const Monkey::Event events[] = {
        // the knife, as the play takes it, then its cover on "f1"
        {"tap gameAll.games.m21", "tap gameAll.games.**.knife", "wait 1000",
         "tap gameAll.games.downbtn", "tap gameAll.games.leftbtn", "tap gameAll.games.leftbtn",
         "tap gameAll.games.m8"},
        {"press gameAll.games.speedControl.Knife", "move 400 200", "key back", "move 500 250",
         "release", "wait 100"},
        {"tap gameAll.exitBg.conBtn"},
        {"drag gameAll.games.speedControl.Knife gameAll.games.door.hit", "wait 1500"},
    };
    for (const Monkey::Event& e : events) {
        std::optional<Monkey::Failure> f = monkey.runEvent(e);
        ASSERT_FALSE(f) << Monkey::describe(*f);
    }
    auto* scene = h.findAs<scene::SceneClip>("gameAll.games");
    EXPECT_TRUE(scene->gameState().knifeUsed) << "the drop counts once the dialog is gone";

    engine::testkit::Harness h2;
    Monkey typing(h2, gameLibrary(), 3, {}, app::midwayStart("necklaceopen"));
    const Monkey::Event rest{"type E", "type C", "type K", "type L", "type A", "type C", "type E"};
    auto between = [&](const char* before, const char* after) {
        Monkey::Event e{before};
        e.insert(e.end(), rest.begin(), rest.end());
        e.push_back(after);
        return e;
    };
    Monkey::Event typed = rest;
    typed.push_back("wait 400");
    const Monkey::Event words[] = {
        {"tap gameAll.games.rightbtn", "tap gameAll.games.m19", "type N"},
        between("tap gameAll.games.speedControl.helpBut", "tap gameAll.games.HelpMc.clsBtn"),
        between("key back", "tap gameAll.exitBg.conBtn"),
        typed,
    };
    for (const Monkey::Event& e : words) {
        std::optional<Monkey::Failure> f = typing.runEvent(e);
        ASSERT_FALSE(f) << Monkey::describe(*f);
    }
    EXPECT_TRUE(h2.findAs<scene::SceneClip>("gameAll.games")->gameState().letterLockSolved)
        << "the word typed in play opens the lock";
}

// A candle whose lighting was seen through shows its end at once when its view opens again:
// it turns into the light and the view returns, all in the press, before any look at the game
// sees the view. The candle is the light now, and no item went missing.
TEST(MonkeyAccounts, ForTheCandleThatTurnsIntoTheLightInThePressThatOpensIt) {
    engine::testkit::Harness h;
    Monkey monkey(h, gameLibrary(), 1, {},
                  app::midwayStart("KeyInTheDarkBoxThenCandle:matchbox_hit"));
    const Monkey::Event events[] = {
        {"set flag candle_hit true", "set flag matchbox_hit true",
         "expect held Matchbox Candle Key1", "tap gameAll.games.speedControl.Candle"},
        {"expect held Matchbox Key1 Light", "expect gameAll.games label f3"},
    };
    for (const Monkey::Event& e : events) {
        std::optional<Monkey::Failure> f = monkey.runEvent(e);
        ASSERT_FALSE(f) << Monkey::describe(*f);
    }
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

engine::DisplayObject* heldBowl(scene::SceneClip& s) {
    engine::DisplayObject* bowl = s.inventory().slot("Bowl");
    bowl->setVisible(true);
    s.inventory().add(bowl);
    return bowl;
}

TEST_P(MonkeyCatches, ABrokenInvariant) {
    Monkey monkey(h, gameLibrary(), 5);
    ASSERT_TRUE(h.tap("gameAll.playbtn").ok);
    ASSERT_TRUE(h.tap("gameAll.skipbtn").ok);
    h.advance(100);
    auto* scene = h.findAs<scene::SceneClip>("gameAll.games");
    ASSERT_TRUE(scene);
    // A first event lets the monkey see the game as it stands: the bowl picked up.
    scene->gameState().bowlTaken = true;
    heldBowl(*scene);
    ASSERT_FALSE(monkey.runEvent({"wait 10"}));
    GetParam().breakIt(h, *scene);
    std::optional<Monkey::Failure> f = monkey.runEvent({"wait 10"});
    ASSERT_TRUE(f) << GetParam().name << " went unseen";
    EXPECT_THAT(f->why, ::testing::HasSubstr(GetParam().reported));
    EXPECT_EQ(f->seed, 5u);
    EXPECT_EQ(f->event, 2);
    EXPECT_THAT(Monkey::describe(*f), ::testing::HasSubstr("seed 5, event 2: wait 10"));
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
        Breakage{"a slot held twice",
                 [](engine::testkit::Harness&, scene::SceneClip& s) {
                     s.inventory().add(s.inventory().slot("Bowl"));
                 },
                 "Bowl is twice in the held list"},
        Breakage{"a slot off its cell",
                 [](engine::testkit::Harness&, scene::SceneClip& s) {
                     engine::DisplayObject* bowl = s.inventory().slot("Bowl");
                     bowl->setX(bowl->x() + 37);
                 },
                 "off the grid of the bar"},
        Breakage{"a slot off the row",
                 [](engine::testkit::Harness&, scene::SceneClip& s) {
                     s.inventory().slot("Bowl")->setY(80);
                 },
                 "off the bar's row"},
        Breakage{"a slot drawn but not held",
                 [](engine::testkit::Harness&, scene::SceneClip& s) {
                     s.inventory().slot("Knife")->setVisible(true);
                 },
                 "Knife is drawn in the bar without being held"},
        Breakage{"a held slot left hidden",
                 [](engine::testkit::Harness&, scene::SceneClip& s) {
                     s.inventory().slot("Bowl")->setVisible(false);
                 },
                 "Bowl is held but stays hidden"},
        Breakage{"an item gone from the bar by no rule",
                 [](engine::testkit::Harness&, scene::SceneClip& s) {
                     engine::DisplayObject* bowl = s.inventory().slot("Bowl");
                     bowl->setVisible(false);
                     s.inventory().remove(bowl);
                 },
                 "Bowl was put in the bar and is neither held nor accounted for"},
        Breakage{
            "a picked-up item that never came",
            [](engine::testkit::Harness&, scene::SceneClip& s) { s.gameState().knifeTaken = true; },
            "Knife was put in the bar and is neither held nor accounted for"},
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
    [](const ::testing::TestParamInfo<Breakage>& info) { return testName(info.param.name); });

// A game that lets a tap through the exit dialog is caught at that tap, whatever it changed.
TEST(MonkeyCatchesBehindADialog, WhatATapThereChanges) {
    engine::testkit::Harness h;
    Monkey monkey(h, gameLibrary(), 5);
    ASSERT_FALSE(monkey.runEvent({"tap gameAll.playbtn", "tap gameAll.skipbtn", "wait 100"}));
    auto* scene = h.findAs<scene::SceneClip>("gameAll.games");
    h.stage().addListener(engine::EventType::StageRelease, "leak",
                          [scene](engine::Event&) { scene->gameState().knifeUsed = true; });
    std::optional<Monkey::Failure> f = monkey.runEvent({"key back", "tap 20 20"});
    h.stage().removeListener(engine::EventType::StageRelease, "leak");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->why, "behind the exit dialog, \"tap 20 20\" changed the game: knife_hit false "
                      "became knife_hit true");
}

} // namespace
