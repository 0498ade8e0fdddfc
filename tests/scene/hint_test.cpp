/*
 * Checks the table of steps behind the help menu's hints, and then the menu itself. The first
 * tests compare the table with the pickups, the item uses and a list of locks, without running a
 * game. The others enter a game, write flags straight into its state, ask through the help button
 * and compare the shown text with the hint that the table holds for the expected step. The wording
 * of a hint can therefore change without a change here.
 */
#include "support/game_fixture.h"

#include "game/room_assembly.h"
#include "room/room_data.h"
#include "rows/steps.h"
#include "scene/item_tables.h"
#include "scene/pickup.h"

#include <set>

using lockroom_test::GameTest;
using state::GameState;

namespace {

// Goes from a field's name to its member pointer, and gives null for an unknown name. The name of
// a known field must be that of a flag, because the variant is read as one.
state::Flag flagNamed(std::string_view name) {
    const GameState::Field* f = GameState::field(name);
    return f ? *std::get_if<state::Flag>(&f->member) : nullptr;
}

// Every flag that taking an object, using an item or solving a lock sets is the end of a
// step, so that a player who stands before it gets its hints.
TEST(Steps, EveryPickupUseAndLockHasAStep) {
    std::vector<std::pair<std::string, state::Flag>> flags;
    for (const scene::PickupRow& p : scene::pickups()) {
        flags.emplace_back("the pickup of " + std::string(p.object), p.flag);
    }
    for (const scene::UseRow& u : scene::useTable()) {
        flags.emplace_back(
            "the use of " + std::string(u.items.front()) + " in " + std::string(u.view), u.flag);
    }
    // The locks are listed by hand, so a new lock is covered once its flag's name is added here.
    for (const char* lock : {"necklaceopen", "arrowopen", "arr_puzz", "number6257", "coloropen",
                             "dio_p", "finaldoor", "dooropen"}) {
        flags.emplace_back(std::string("the lock that sets ") + lock, flagNamed(lock));
    }
    for (const auto& [what, flag] : flags) {
        // An expectation, not an assertion, so that one run names each flag without a step.
        EXPECT_NE(rows::stepDoneBy(flag), nullptr) << what << " has no step";
    }
}

TEST(Steps, EachFlagEndsOneStepAndEveryHintIsWritten) {
    for (const rows::Step& s : rows::steps()) {
        // Compares addresses: the lookup gives one step for a flag, so if two steps shared a flag,
        // one of them would get the other back.
        EXPECT_EQ(rows::stepDoneBy(s.done), &s) << "step " << rows::stepIndex(s) << "'s flag "
                                                << "ends an earlier step too";
        for (std::string_view hint : s.hints) {
            EXPECT_FALSE(hint.empty()) << "step " << rows::stepIndex(s);
            // The limit counts bytes and includes 200: a hint of 200 passes, one of 201 fails.
            EXPECT_LE(hint.size(), 200u) << hint << ": too long for the help menu";
        }
    }
}

void set(GameState& st, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        // Each name has to be known, since a null member pointer cannot be followed.
        st.*flagNamed(n) = true;
    }
}

// All the steps before the one done by `until`, as a player on the way through has done
// them.
void doneUpTo(GameState& st, const char* until) {
    for (const rows::Step& s : rows::steps()) {
        // Returns before the step's own flag is set, so `until` is left as the step still to do. A
        // name that ends no step would mark the whole table as done.
        if (s.done == flagNamed(until)) {
            return;
        }
        st.*s.done = true;
        // A step's needs are set along with its result, since a flag that a step relies on need
        // not be the end of another step.
        for (state::Flag need : s.needs) {
            st.*need = true;
        }
    }
}

class Hints : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
    // Opens the help menu, asks for `presses` hints, reads the last and closes the menu.
    std::string ask(int presses = 1) {
        // Expectations are used because an assertion returns without a value, which a function
        // that returns a string does not allow.
        EXPECT_TRUE(h.tap("gameAll.games.speedControl.helpBut").ok);
        for (int i = 0; i < presses; ++i) {
            auto r = h.tap("gameAll.games.HelpMc.hintBtn");
            EXPECT_TRUE(r.ok) << r.message;
        }
        // The text is read while the menu is still open, and copied, so closing it cannot change
        // the result.
        std::string text = h.findAs<engine::TextField>("gameAll.games.HelpMc.hintTxt")->text();
        EXPECT_TRUE(h.tap("gameAll.games.HelpMc.clsBtn").ok);
        return text;
    }
    // Levels count from 1, so level 3 reads `hints[2]`. A flag without a step gives a text that
    // makes the comparison fail readably.
    std::string_view hint(const char* doneBy, int level) {
        const rows::Step* s = rows::stepDoneBy(flagNamed(doneBy));
        return s ? s->hints[static_cast<size_t>(level - 1)] : "no such step";
    }
};

TEST_F(Hints, EachPressGivesTheNextLevelUpToWhatToDo) {
    EXPECT_EQ(ask(), hint("bowl_Taken", 1));
    EXPECT_EQ(ask(), hint("bowl_Taken", 2)) << "the menu closed in between";
    EXPECT_EQ(ask(), hint("bowl_Taken", 3));
    EXPECT_EQ(ask(), hint("bowl_Taken", 3)) << "the last level stays";
    // Four hints were asked for, but the fourth repeated level 3, so the count is 3.
    EXPECT_EQ(state().hintsUsed, 3) << "a level shown again is no new hint";
    // Opens the menu without a press on the hint button, so the text has to come from the step's
    // remembered level.
    LR_TAP("gameAll.games.speedControl.helpBut");
    EXPECT_EQ(h.findAs<engine::TextField>("gameAll.games.HelpMc.hintTxt")->text(),
              hint("bowl_Taken", 3))
        << "the menu opens on the last hint of the step";
}

TEST_F(Hints, ANewStepStartsAgainAtWhereToLook) {
    // Three presses in one visit reach the same level as one press in each of three visits.
    EXPECT_EQ(ask(3), hint("bowl_Taken", 3));
    set(state(), {"bowl_Taken"});
    LR_TAP("gameAll.games.speedControl.helpBut");
    EXPECT_EQ(h.findAs<engine::TextField>("gameAll.games.HelpMc.hintTxt")->text(), "")
        << "the old step's hint is gone";
    LR_TAP("gameAll.games.HelpMc.clsBtn");
    // The new step was never asked about, so one press has to give level 1, although the old step
    // had reached level 3.
    EXPECT_EQ(ask(), hint("necklaceknow", 1));
}

// The step is found from the state, whatever order the player took.
TEST_F(Hints, FollowTheStateOfTheGame) {
    // Each case changes a fresh state and names the flag that ends the step whose hint is
    // expected.
    struct Case {
        const char* why;
        std::function<void(GameState&)> state;
        const char* step;
    };
    const Case cases[] = {
        {"a fresh game", [](GameState&) {}, "bowl_Taken"},
        {"the necklace read, the letter lock not yet open",
         [](GameState& t) { doneUpTo(t, "necklaceopen"); }, "necklaceopen"},
        {"the word known from an earlier game, its clue not seen in this one",
         [](GameState& t) {
             doneUpTo(t, "necklaceopen");
             // Cleared after `doneUpTo`, which sets flags and would undo a clearing done before
             // it.
             t.necklaceClueSeen = false;
         },
         "necklaceknow"},
        {"the arrows known, the box not looked at in this game",
         [](GameState& t) {
             doneUpTo(t, "arrowopen");
             t.arrowClueSeen = false;
         },
         "arrowknow"},
        {"the candle lit first, the tools next", [](GameState& t) { doneUpTo(t, "knife_Taken"); },
         "knife_Taken"},
        {"the key put into the dark box first: the candle still to light",
         [](GameState& t) {
             // The key's flag is added out of turn. The answer stays at `matchbox_hit`, so a flag
             // set early must not carry the hint past a step that is still open.
             doneUpTo(t, "matchbox_hit");
             set(t, {"key_hit"});
         },
         "matchbox_hit"},
        {"the niche lit with the first light before the box: the tools next",
         [](GameState& t) {
             doneUpTo(t, "knife_Taken");
             set(t, {"light_hit", "beroreach"});
         },
         "knife_Taken"},
        {"key first, niche next, then the tools: the light brought to the box",
         [](GameState& t) {
             doneUpTo(t, "mcandlereach");
             set(t, {"key_hit", "light_hit", "beroreach"});
         },
         "mcandlereach"},
        {"the box opened with the niche lit: the small key into the hatch",
         [](GameState& t) {
             // `doneUpTo` stops short of `light_hit`, and the next line sets that flag too, so the
             // hint has to move on to `mkey_hit`.
             doneUpTo(t, "light_hit");
             set(t, {"light_hit", "beroreach"});
         },
         "mkey_hit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Written through the reference, so the running game reads the new state and no flag of
        // the case before is left in it.
        state() = GameState{};
        c.state(state());
        EXPECT_EQ(ask(), hint(c.step, 1));
    }
}

TEST_F(Hints, NeedNoNetworkAndCountOnTheEndScreen) {
    ASSERT_TRUE(h.http().requests().size() <= 1) << "only the probe was sent, and not answered";
    // Two presses on one step show two different levels, which is why the end screen has to say 2
    // hints.
    ask(2);
    sceneClip()->endGame();
    EXPECT_EQ(screen(), "cong");
    EXPECT_EQ(h.findAs<engine::TextField>("gameAll.resultTxt")->text(),
              "Out in 00:00, with 2 hints. Well played.");
}

} // namespace
