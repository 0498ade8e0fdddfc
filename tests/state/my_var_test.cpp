/*
 * Checks MyVar, whose fields are static and so shared by every test in the process. The tests
 * reach them by text name, through the pointers in the field table, or directly. Two resets matter
 * here: `resetAll` gives each test its defaults, while `resetch`, the one under test, clears only
 * part of the record.
 */
#include "state/my_var.h"

#include <gtest/gtest.h>

#include <set>

using state::FieldGroup;
using state::MyVar;

namespace {

class MyVarTest : public ::testing::Test {
protected:
    // Resetting before a test drops whatever ran earlier in the process, and resetting after it
    // keeps this test's values from later ones.
    void SetUp() override { MyVar::resetAll(); }
    void TearDown() override { MyVar::resetAll(); }
};

TEST_F(MyVarTest, EveryFieldStartsAtItsDefault) {
    for (const auto& f : MyVar::fields()) {
        std::string v = *MyVar::read(f.name);
        if (f.name == "gcount" || f.name == "MilliSeconds" || f.name == "correctNum") {
            EXPECT_EQ(v, "0") << f.name;
        } else if (f.name == "Minutes" || f.name == "Seconds" || f.name == "cframe") {
            EXPECT_EQ(v, "") << f.name;
        } else {
            // A field added with a default other than false needs its own branch above.
            EXPECT_EQ(v, "false") << f.name;
        }
    }
}

TEST_F(MyVarTest, NamesAreUniqueAndCoverTheRecord) {
    std::set<std::string_view> names;
    for (const auto& f : MyVar::fields()) {
        EXPECT_TRUE(names.insert(f.name).second) << "twice: " << f.name;
    }
    // Guards against names dropped from the table, which the uniqueness loop cannot notice.
    for (const char* name :
         {"gcount", "IsClick", "cframe", "FinalGameScore", "Minutes", "Seconds", "MilliSeconds",
          "bowl_Taken", "icon3_Taken", "screwdriver_hit", "mainkey_hit", "matchboxknow", "mnkey1",
          "f1", "correctNum", "door1_open", "door15_again", "two", "splicelight"}) {
        EXPECT_TRUE(names.count(name)) << name << " is missing";
    }
}

TEST_F(MyVarTest, ResetchClearsTheGameButNotTheRunOrTheCompletionTexts) {
    for (const auto& f : MyVar::fields()) {
        // The variant holds a `bool*` and `get_if` returns a pointer to that, so `**b` is the
        // static flag itself.
        if (auto* b = std::get_if<bool*>(&f.ref)) {
            **b = true;
        }
    }
    // None of these values is a default, so a field that was kept can be told from one that was
    // cleared.
    MyVar::gcount = 754;
    MyVar::cframe = 12;
    MyVar::correctNum = 3;
    MyVar::Minutes = "12";
    MyVar::Seconds = "34";
    MyVar::MilliSeconds = 754000;

    MyVar::resetch();

    for (const auto& f : MyVar::fields()) {
        if (auto* b = std::get_if<bool*>(&f.ref)) {
            EXPECT_FALSE(**b) << f.name << " should be cleared for a new game";
        }
    }
    // The one field set by hand above that `resetch` does clear; the five after it must keep their
    // values.
    EXPECT_EQ(MyVar::correctNum, 0);
    EXPECT_EQ(MyVar::gcount, 754) << "the clock count is cleared by the shell, not here";
    EXPECT_EQ(MyVar::cframe, 12);
    EXPECT_EQ(MyVar::Minutes, "12");
    EXPECT_EQ(MyVar::Seconds, "34");
    EXPECT_EQ(MyVar::MilliSeconds, 754000);
}

TEST_F(MyVarTest, FieldsAreReadAndWrittenByName) {
    struct Case {
        const char* name;
        const char* value;
        bool accepted;
        const char* readBack;
    };
    // Order matters, as the fields keep their values from row to row: "maybe" is refused after "0"
    // was accepted, so bowl_Taken still reads "false".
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
    for (const Case& c : cases) {
        EXPECT_EQ(MyVar::write(c.name, c.value), c.accepted) << c.name << "=" << c.value;
        // Read back after refused writes too, to show that they changed nothing.
        EXPECT_EQ(*MyVar::read(c.name), c.readBack) << c.name;
    }
    // An unknown name is refused by `write` and gives an empty result from `read`.
    EXPECT_FALSE(MyVar::write("no_such_flag", "true"));
    EXPECT_FALSE(MyVar::read("no_such_flag"));
}

} // namespace
