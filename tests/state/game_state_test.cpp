/*
 * Checks the game state record through its table of fields, where an entry's name serves `read`
 * and `write` as text and its member pointer reaches the field directly. Several tests loop over
 * that table, so a new flag is covered without a change here, while a field with another default
 * needs a branch in the first test. Each test builds its own record, so nothing carries over
 * between them.
 */
#include "state/game_state.h"

#include <gtest/gtest.h>

#include <set>

using state::GameState;

namespace {

TEST(GameState, EveryFieldStartsAtItsDefault) {
    GameState s;
    for (const auto& f : GameState::fields()) {
        std::string v = *s.read(f.name);
        if (f.name == "hintStep") {
            EXPECT_EQ(v, "-1") << "no hint was asked for";
        } else if (f.name == "gcount" || f.name == "MilliSeconds" || f.name == "correctNum" ||
                   f.name == "hintLevel" || f.name == "hintsUsed") {
            EXPECT_EQ(v, "0") << f.name;
        } else if (f.name == "Minutes" || f.name == "Seconds" || f.name == "cframe") {
            EXPECT_EQ(v, "") << f.name;
        } else {
            // Any name not listed above must be a flag that starts out false.
            EXPECT_EQ(v, "false") << f.name;
        }
    }
}

TEST(GameState, TextNamesAreUniqueAndCoverTheRecord) {
    std::set<std::string_view> names;
    for (const auto& f : GameState::fields()) {
        EXPECT_TRUE(names.insert(f.name).second) << "twice: " << f.name;
    }
    // A sample, not the full table: the loop above would also pass on an empty or shortened one.
    for (const char* name :
         {"gcount", "IsClick", "cframe", "FinalGameScore", "Minutes", "Seconds", "MilliSeconds",
          "bowl_Taken", "icon3_Taken", "screwdriver_hit", "mainkey_hit", "matchboxknow", "mnkey1",
          "f1", "correctNum", "door1_open", "door15_again", "two", "splicelight"}) {
        EXPECT_TRUE(names.count(name)) << name << " is missing";
    }
}

TEST(GameState, EachTextNameReachesAFieldOfItsOwn) {
    GameState s;
    for (const auto& f : GameState::fields()) {
        // `get_if` gives null for a field that is not a bool, so numbers and texts are skipped.
        if (auto* flag = std::get_if<bool GameState::*>(&f.member)) {
            ASSERT_TRUE(s.write(f.name, "true"));
            int set = 0;
            for (const auto& g : GameState::fields()) {
                // The comparison adds 1 for each name that reads "true". If two names led to one
                // field, writing either would make the sum 2.
                set += *s.read(g.name) == "true";
            }
            EXPECT_EQ(set, 1) << f.name << " shares its field with another name";
            // Without this the flag would still be set on the next pass, and that pass would count
            // 2.
            s.*(*flag) = false;
        }
    }
}

TEST(GameState, ANewGameClearsEverythingButTheFrameToReturnTo) {
    GameState s;
    for (const auto& f : GameState::fields()) {
        if (auto* flag = std::get_if<bool GameState::*>(&f.member)) {
            s.*(*flag) = true;
        }
    }
    // The loop above reaches only flags, so a field of another type needs its own line here to
    // start away from its default.
    s.secondsPlayed = 754;
    s.returnFrame = 12;
    s.cardLockCorrectPresses = 3;
    s.finishMinutes = "12";
    s.finishSeconds = "34";
    s.finishMilliseconds = 754000;

    s.resetForNewGame();

    for (const auto& f : GameState::fields()) {
        if (f.name != "cframe") {
            // Comparing with a new record keeps this right for defaults that are not false or 0,
            // such as hintStep's "-1".
            EXPECT_EQ(*s.read(f.name), *GameState{}.read(f.name))
                << f.name << " should be back at its default for a new game";
        }
    }
    EXPECT_EQ(s.returnFrame, 12) << "it is always set again before it is read";
}

TEST(GameState, TwoGamesDoNotShareTheirState) {
    GameState first, second;
    first.bowlTaken = true;
    EXPECT_FALSE(second.bowlTaken);
    EXPECT_EQ(*second.read("bowl_Taken"), "false");
}

TEST(GameState, FieldsAreReadAndWrittenByName) {
    struct Case {
        const char* name;
        const char* value;
        bool accepted;
        const char* readBack;
    };
    // The rows share one record and run in order, because a refused write must leave the earlier
    // value: "6x" is refused and gcount still reads the "61" of the row before.
    const Case cases[] = {
        {"bowl_Taken", "true", true, "true"},
        {"bowl_Taken", "0", true, "false"},
        {"bowl_Taken", "maybe", false, "false"},
        {"gcount", "61", true, "61"},
        {"gcount", "6x", false, "61"},
        {"cframe", "14", true, "14"},
        {"cframe", "", true, ""},
        {"Minutes", "07", true, "07"},
        {"MilliSeconds", "5000", true, "5000"},
        {"correctNum", "2", true, "2"},
    };
    GameState s;
    for (const Case& c : cases) {
        EXPECT_EQ(s.write(c.name, c.value), c.accepted) << c.name << "=" << c.value;
        EXPECT_EQ(*s.read(c.name), c.readBack) << c.name;
    }
    EXPECT_FALSE(s.write("no_such_flag", "true"));
    // An unknown name gives an empty result, which is why the loops above may dereference `read`
    // only for names they know.
    EXPECT_FALSE(s.read("no_such_flag"));
}

} // namespace
