/*
 * Plays one script through the driver, from the title to the end screen and back to the title.
 * What one part wins is carried in the bar to a later one: the number box gives Card30 and
 * Mainkey, the ball panel Card45 and the strongbox Card15, and the cards and the key together open
 * the last lock. The parts therefore cannot change places freely. A flag that stands for an
 * earlier lock is set before the tap on the hotspot or item that depends on it.
 */
#include "support/game_fixture.h"

#include "app/driver.h"

#include <sstream>

using lockroom_test::GameTest;

namespace {

// The colour dials, the number box and the card lock played as a player plays them, by
// taps and drags, from the clue of each to the end of the game. The locks that come before
// are taken as solved: their flags are set, so that the fixtures they open stand open.
const char* kLocks = R"(tap gameAll.playbtn
tap gameAll.skipbtn
expect gameAll.games label main
# the wall switch shows the colours, red, green, blue
tap gameAll.games.rightbtn
tap gameAll.games.m10
tap gameAll.games.wallSwitch.mc
wait 500
expect flag colorknow true
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.m18
expect gameAll.games label f43
tap gameAll.games.door.d1
wait 400
tap gameAll.games.door.d1
wait 400
tap gameAll.games.door.d1
wait 400
expect gameAll.games.door.d1 label a4
tap gameAll.games.door.d2
wait 400
tap gameAll.games.door.d3
wait 400
expect flag coloropen false
tap gameAll.games.door.d3
wait 400
expect flag coloropen true
wait until gameAll.games.door label a3 2000
tap gameAll.games.door.icon2
wait until gameAll.games.speedControl.Icon2 visible 1000
tap gameAll.games.downbtn
# the icons were placed: the number box stands open in its panel on "f1"
set flag icon_hit true
tap gameAll.games.leftbtn
expect gameAll.games label f1
tap gameAll.games.m11
wait until gameAll.games.door label a3 1000
tap gameAll.games.door.numberbox
wait until gameAll.games.speedControl.Numberbox visible 1000
tap gameAll.games.downbtn
# the paper of the jewel box was read: 2569
set flag paper2469know true
tap gameAll.games.speedControl.Numberbox
expect gameAll.games label f47
expect gameAll.games.box.lock frame 1
tap gameAll.games.box.lock.l1
tap gameAll.games.box.lock.l1
tap gameAll.games.box.lock.l2
tap gameAll.games.box.lock.l2
tap gameAll.games.box.lock.l2
tap gameAll.games.box.lock.l2
tap gameAll.games.box.lock.l2
tap gameAll.games.box.lock.l3
tap gameAll.games.box.lock.l3
tap gameAll.games.box.lock.l3
tap gameAll.games.box.lock.l3
tap gameAll.games.box.lock.l3
tap gameAll.games.box.lock.l3
tap gameAll.games.box.lock.l4
tap gameAll.games.box.lock.l4
tap gameAll.games.box.lock.l4
tap gameAll.games.box.lock.l4
tap gameAll.games.box.lock.l4
tap gameAll.games.box.lock.l4
tap gameAll.games.box.lock.l4
tap gameAll.games.box.lock.l4
expect flag finaldoor false
tap gameAll.games.box.lock.l4
expect flag finaldoor true
wait until gameAll.games.box.lock frame 2 1000
tap gameAll.games.box.lock.card30
wait until gameAll.games.speedControl.Card30 visible 1000
tap gameAll.games.box.lock.mainkey
wait until gameAll.games.speedControl.Mainkey visible 1000
tap gameAll.games.closebtn
expect gameAll.games.speedControl.Numberbox hidden
# the other two cards, from the ball panel and the strongbox
set flag ball_hit true
set flag silverkey_hit true
tap gameAll.games.rightbtn
tap gameAll.games.m16
wait until gameAll.games.door label a3 1000
tap gameAll.games.door.card45
wait until gameAll.games.speedControl.Card45 visible 1000
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.m25
wait until gameAll.games.door label a3 1000
tap gameAll.games.door.card15
wait until gameAll.games.speedControl.Card15 visible 1000
tap gameAll.games.downbtn
# the cards in their holder read 4, 8, 10
tap gameAll.games.speedControl.Card30
expect gameAll.games label f48
drag gameAll.games.speedControl.Card30 gameAll.games.hit
wait 600
drag gameAll.games.speedControl.Card15 gameAll.games.hit
wait 600
drag gameAll.games.speedControl.Card45 gameAll.games.hit
wait 600
expect flag card15_hit true
expect flag card30_hit true
expect flag card45_hit true
tap gameAll.games.closebtn
expect gameAll.games.speedControl.Card visible
# the main key opens the last lock
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
expect gameAll.games label main
tap gameAll.games.m30
expect gameAll.games label f49
drag gameAll.games.speedControl.Mainkey gameAll.games.door.hit
wait until gameAll.games.door label b3 1000
tap gameAll.games.door.b4
wait until gameAll.games.door label f4 1000
expect gameAll.games.door.a frame 2
tap gameAll.games.door.b8
wait until gameAll.games.door label f8 1000
expect gameAll.games.door.a frame 2
tap gameAll.games.door.b10
wait until gameAll.games.door label f10 1000
expect gameAll.games.door.a frame 2
expect flag dooropen false
tap gameAll.games.gbtn
expect gameAll.games label main
wait until flag dooropen true 2000
expect gameAll.games.speedControl.Card hidden
wait until gameAll label cong 2000
tap gameAll.plyAgain
expect gameAll label start
expect flag dooropen false
expect flag coloropen false
)";

class LastLocksPlay : public GameTest {};

// The colour dials take three taps, one and two; coloropen is checked before and after the last of
// them, so the lock must not open a step early. The number box works the same way: its dials start
// at 0 and go up by one with each tap, so 2569 takes 2, 5, 6 and 9 taps, and finaldoor is still
// false after the eighth tap on l4 and true after the ninth. The colour dials get a wait after
// each tap, the number dials none.
TEST_F(LastLocksPlay, TheColourDialsTheNumberBoxAndTheCardLockLeadToTheEnd) {
    std::ostringstream out;
    app::Driver driver(h, out, {});
    // The cards go into their holder in the order 30, 15, 45, and closing it leaves a single Card
    // in the bar. Its numbers 4, 8 and 10 are the buttons b4, b8 and b10 of the last lock, each
    // answered by a label of the same number. Even then dooropen stays false: it turns true only
    // after gbtn has led back to "main", and the end screen follows by itself.
    std::istringstream script(kLocks);
    EXPECT_EQ(driver.run(script), 0) << out.str();
    EXPECT_NE(out.str().find(": expect flag coloropen false"), std::string::npos)
        << "the script ran to its last line:\n"
        << out.str();
}

} // namespace
