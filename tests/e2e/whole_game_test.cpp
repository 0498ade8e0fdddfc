/*
 * Plays the game through the command driver once per chain order: a full escape from the title to
 * the end screen, then a fresh game. Both scripts go through one Driver on one game, so the second
 * starts from whatever the first left behind.
 */
#include "support/game_fixture.h"

#include "app/driver.h"
#include "support/whole_game_play.h"

#include <sstream>

using lockroom_test::ChainOrder;
using lockroom_test::escapeScript;
using lockroom_test::freshGameScript;
using lockroom_test::GameTest;
using lockroom_test::kChainOrders;

namespace {

class WholeGame : public GameTest, public ::testing::WithParamInterface<ChainOrder> {};

TEST_P(WholeGame, OneEscapeFromTheTitleToTheEndScreenThenAFreshGame) {
    std::ostringstream out;
    app::Driver driver(h, out, {});
    std::istringstream escape(escapeScript(GetParam().chain()));
    ASSERT_EQ(driver.run(escape), 0) << out.str();
    ASSERT_EQ(screen(), "start") << "the escape ran to its last line:\n" << out.str();
    for (const state::GameState::Field& f : state::GameState::fields()) {
        // get_if gives null for fields of other kinds, which are skipped; `.**b` reads as `.*`
        // applied to `*b`, the member pointer held in the variant.
        if (auto* b = std::get_if<state::Flag>(&f.member)) {
            EXPECT_FALSE(state().**b) << f.name << " is still set in the new game";
        }
    }
    std::istringstream again(freshGameScript());
    EXPECT_EQ(driver.run(again), 0) << out.str();
    EXPECT_NE(out.str().find(": expect held Arrowbox1"), std::string::npos)
        << "the new game ran to its last line:\n"
        << out.str();
}

INSTANTIATE_TEST_SUITE_P(ChainOrders, WholeGame, ::testing::ValuesIn(kChainOrders),
                         [](const ::testing::TestParamInfo<ChainOrder>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
