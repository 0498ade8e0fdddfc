/*
 * Plays one script from the title through the room to the end screen and into a second game, using
 * the driver's commands as the player's hands. The walls form a row that arrows and swipes both
 * walk: a swipe to the right acts as leftbtn, one to the left as rightbtn, and one upwards leaves
 * a close-up as downbtn does. The second game checks that the first left nothing behind: the clock
 * reads 00:00 again and the bowl is gone from the bar.
 */
#include "support/game_fixture.h"

#include "app/driver.h"

#include <sstream>

using lockroom_test::GameTest;

namespace {

// A player's first visit, through taps, drags, swipes and keys only, from the title to the
// end screen and into a second game. The last locks are not in the room yet, so the script
// opens the exit door by its flag.
const char* kFirstVisit = R"(
tap gameAll.insbtn
tap gameAll.backBut
tap gameAll.playbtn
tap gameAll.skipbtn
expect gameAll.games label main
expect gameAll.games.times text 00:00

# round the room by arrows, back by swipes
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games label f3
swipe 200 200 500 200
swipe 200 200 500 200
swipe 200 200 500 200
expect gameAll.games label main

# the bowl from its table
tap gameAll.games.m1
expect gameAll.games label f4
tap gameAll.games.**.bowl
wait 500
expect gameAll.games.speedControl.Bowl visible
tap gameAll.games.downbtn
tap gameAll.games.m1
expect gameAll.games label main

# the knife from its rack, the dark box from under the desk
swipe 600 200 300 200
swipe 600 200 300 200
swipe 600 200 300 200
tap gameAll.games.m21
tap gameAll.games.**.knife
wait 500
swipe 400 300 400 100
expect gameAll.games label f3
swipe 200 200 500 200
tap gameAll.games.m14
tap gameAll.games.darkbox
wait 500
expect flag darkbox_Taken true
tap gameAll.games.downbtn

# an item dragged where it does not fit flies back
drag gameAll.games.speedControl.Knife gameAll.games.m17
wait 50
expect flag knife_hit false
expect gameAll.games.speedControl.Knife visible

# the switch and its clue
swipe 200 200 500 200
tap gameAll.games.m10
tap gameAll.games.wallSwitch.mc
wait 400
expect gameAll.games.wallSwitch frame 2
expect flag colorknow true
tap gameAll.games.downbtn

# the help menu and its instructions
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.instMc
wait 300
tap gameAll.games.instMc.clsBtn
wait 300
tap gameAll.games.HelpMc.clsBtn
expect gameAll.games.HelpMc hidden

# the way out
set flag dooropen true
tap gameAll.games.leftbtn
wait 700
expect gameAll label cong
expect flag FinalGameScore true
tap gameAll.plyAgain
expect gameAll label start
expect flag bowl_Taken false
tap gameAll.playbtn
tap gameAll.skipbtn
expect gameAll.games.times text 00:00
expect gameAll.games.speedControl.Bowl hidden
)";

class FirstVisit : public GameTest {};

// Once dooropen is set, the step left from "f1" to "main" is enough to bring the end screen, with
// no further tap. Earlier, the second tap on m1 stays on "main", because the bowl has been taken
// by then.
TEST_F(FirstVisit, FromTheTitleThroughTheRoomToTheEndAndAgain) {
    std::ostringstream out;
    app::Driver driver(h, out, {});
    std::istringstream script(kFirstVisit);
    EXPECT_EQ(driver.run(script), 0) << out.str();
    // The status alone does not show how far the script was read, so its last command must also be
    // reported as ok. The 81 counts every line of the script, with the empty first one, the blank
    // ones and the comments; adding or removing a line means changing it here.
    EXPECT_NE(out.str().find("ok   81: expect gameAll.games.speedControl.Bowl hidden"),
              std::string::npos)
        << "the script ran to its last line:\n"
        << out.str();
}

} // namespace
