/*
 * Plays two scripts of taps, typed letters and drags, in which one thing found in the room gives
 * access to the next. Each test hands its script to play(), which runs it through a driver and
 * returns the status with the driver's output. A status of 0 is a pass; the output is printed only
 * on a failure. The commands build on each other within a script, so their order matters: an item
 * must be in the bar before it can be tapped or dragged there.
 */
#include "support/game_fixture.h"

#include "app/driver.h"

#include <sstream>

using lockroom_test::GameTest;

namespace {

class ContainersPlay : public GameTest {
protected:
    // Plays a script through the driver; its lines of output say what failed.
    int play(const std::string& script, std::string& out) {
        std::ostringstream o;
        app::Driver driver(h, o, {});
        std::istringstream in(script);
        int status = driver.run(in);
        // Copied whatever the status is, so the caller has the text to print when the run fails.
        // What the caller's string held before is replaced.
        out = o.str();
        return status;
    }
};

// The bowl and the folded paper from the room, opened from the bar.
TEST_F(ContainersPlay, TheBowlAndThePaperGiveUpWhatTheyHold) {
    // Each wait gives an opening or a taken item time to arrive before it is checked. Taking the
    // matchbox leads back from "f5" to "f4" without a tap on a button, while the paper's view is
    // left by closebtn, after which Abpaper1 has taken the place of Abpaper in the bar.
    const char* script = R"(tap gameAll.playbtn
tap gameAll.skipbtn
tap gameAll.games.m1
tap gameAll.games.**.bowl
wait 1000
tap gameAll.games.speedControl.Bowl
expect gameAll.games label f5
wait 1000
expect gameAll.games.door label a3
tap gameAll.games.door.matchbox
wait 1000
expect gameAll.games.speedControl.Matchbox visible
expect gameAll.games label f4
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.m9
tap gameAll.games.**.abpaper
wait 1000
tap gameAll.games.speedControl.Abpaper
expect gameAll.games label f34
wait 1000
expect flag gg true
expect gameAll.games.door.g label a3
tap gameAll.games.closebtn
expect gameAll.games.speedControl.Abpaper1 visible
expect gameAll.games.speedControl.Abpaper hidden
)";
    std::string out;
    EXPECT_EQ(play(script, out), 0) << out;
}

// The necklace's word opens the letter lock on the third diamond; the other two are set
// already; the ring is solved by its five turns and the key is taken.
TEST_F(ContainersPlay, FromTheNecklaceToTheKey) {
    // The word is typed in mixed case on purpose of the check: the lock must take small and
    // capital letters alike. Some checks bracket a moment in time: after the diamond is dropped
    // the door is still on frame 1 at 400 and on frame 2 at 600, and ppp is false 1800 after the
    // last turn but true at 2200. At the end m7 no longer opens the close-up, so the label stays
    // "f1".
    const char* script = R"(tap gameAll.playbtn
tap gameAll.skipbtn
tap gameAll.games.m3
expect flag necklaceknow true
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.m19
expect gameAll.games label f12
type n
type E
type C
type K
type L
type A
type C
type e
wait 400
expect flag necklaceopen true
wait 1500
expect gameAll.games.door label a3
tap gameAll.games.door.diomand3
wait 1000
expect gameAll.games.speedControl.Diomand3 visible
tap gameAll.games.downbtn
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
set flag diomand1_hit true
set flag diomand2_hit true
tap gameAll.games.m7
expect gameAll.games label f13
drag gameAll.games.speedControl.Diomand3 gameAll.games.door.door1.hit
wait 400
expect gameAll.games.door frame 1
wait 200
expect gameAll.games.door frame 2
tap gameAll.games.door.holder.ring.m1
expect gameAll.games.door.holder.ring.b2 frame 1
tap gameAll.games.door.holder.ring.m2
expect gameAll.games.door.holder.ring.b2 frame 2
wait 600
tap gameAll.games.door.holder.ring.m3
tap gameAll.games.door.holder.ring.m4
tap gameAll.games.door.holder.ring.m10
expect flag dio_p true
expect gameAll.games.door.holder.ring.b5 frame 6
wait 1800
expect flag ppp false
wait 400
expect flag ppp true
expect gameAll.games.door.holder label a2
tap gameAll.games.door.holder.key
wait 1000
expect gameAll.games.speedControl.Key1 visible
tap gameAll.games.clbtn
expect gameAll.games.holderTwin label a3
expect gameAll.games.holderTwin.key hidden
tap gameAll.games.m7
expect gameAll.games label f1
)";
    std::string out;
    EXPECT_EQ(play(script, out), 0) << out;
}

} // namespace
