/*
 * Checks the clip library against what the game classes need, and reports each problem as a
 * failure of its own, so one run lists them together.
 */
#include "support/game_fixture.h"

#include "assets/needs.h"

namespace {

TEST(GameLibrary, CarriesEverythingTheGameClassesRelyOn) {
    engine::ClipLibrary& lib = lockroom_test::gameLibrary();
    for (const std::string& problem : assets::checkNeeds(lib, game::gameNeeds())) {
        ADD_FAILURE() << problem;
    }
    for (const game::GameClass& c : game::gameClasses()) {
        EXPECT_TRUE(lib.hasClass(c.name)) << "no clip class for the game class " << c.name;
    }
}

} // namespace
