#include "support/game_fixture.h"

#include "app/driver.h"

#include <sstream>

using lockroom_test::GameTest;

namespace {

class ChainPlay : public GameTest {};

// The niche of wall "f2" always opens on the first step of the chain not yet done, and
// the cabinet opens by itself once the final key has turned its lock.
TEST_F(ChainPlay, TheNicheOpensOnTheFirstUnfinishedStep) {
    const char* script = R"(tap gameAll.playbtn
tap gameAll.skipbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games label f2
tap gameAll.games.m13
expect gameAll.games label f22
expect gameAll.games.door frame 1
tap gameAll.games.downbtn
set flag light_hit true
set flag beroreach true
tap gameAll.games.m13
expect gameAll.games label f23
expect gameAll.games.door frame 1
tap gameAll.games.downbtn
set flag mkey_hit true
tap gameAll.games.m13
expect gameAll.games label f23
expect gameAll.games.door label a3
expect gameAll.games.door.mkeyfit visible
tap gameAll.games.door.mkeyfit
wait until flag mkeyfit_Taken true
wait until gameAll.games.speedControl.Mkeyfit visible
tap gameAll.games.downbtn
tap gameAll.games.m13
expect gameAll.games label f25
expect gameAll.games.door.door1 frame 1
tap gameAll.games.downbtn
set flag finalkey_hit true
tap gameAll.games.m13
expect gameAll.games label f26
wait until gameAll.games.box.door label a3 2000
tap gameAll.games.box.door.jewelbox
wait until gameAll.games.speedControl.Jewelbox visible
tap gameAll.games.downbtn
tap gameAll.games.m13
expect gameAll.games label f2
)";
    std::ostringstream out;
    app::Driver driver(h, out, {});
    std::istringstream in(script);
    EXPECT_EQ(driver.run(in), 0) << out.str();
}

} // namespace
