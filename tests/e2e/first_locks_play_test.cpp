/*
 * Builds one long script out of fixed text and loops, then plays it through the driver in a single
 * game. The three locks follow each other in that game, so each part starts on the wall where the
 * one before it left the player: the arrow box ends on "f2", and one step right leads to the
 * sliding board. Each part ends by taking what its lock gave free and checking that it shows in
 * the bar.
 */
#include "support/game_fixture.h"

#include "app/driver.h"
#include "support/play_script.h"

#include <sstream>

using lockroom_test::GameTest;
using lockroom_test::repeat;

namespace {

// The arrow box from the desk drawer, its clue seen, and the four dials set as it shows;
// then the sliding board solved; then, the paper unfolded, the tile path it shows. The
// folded paper's own unfolding belongs to another part of the room, so the script starts
// that lock from its flag.
std::string script() {
    std::string s = R"(
tap gameAll.playbtn
tap gameAll.skipbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games label f3

# the arrow box and its clue
tap gameAll.games.m23
tap gameAll.games.box.door.d6open
wait 1000
tap gameAll.games.box.door.arrowbox
wait 800
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Arrowbox
expect gameAll.games label f30
expect flag arrowknow true
expect gameAll.games.arrowClue visible
tap gameAll.games.closebtn
expect gameAll.games label f3
expect gameAll.games.speedControl.Arrowbox1 visible

# the arrow dials: a full turn, three eighths, six, seven
tap gameAll.games.leftbtn
tap gameAll.games.m15
expect gameAll.games label f31
)";
    // Taps for dials d1 to d4 in turn. Eight taps bring a dial round to where it began, so the
    // first dial ends as it started.
    const int taps[] = {8, 3, 6, 7};
    for (int d = 1; d <= 4; ++d) {
        // Dials count from 1 and the array from 0: d2 reads taps[1] and gets three taps, each with
        // its own wait. The text has no newline at its end; the literal added after the loop
        // begins with one, so the next command starts on a line of its own.
        s += repeat("tap gameAll.games.lockBox.lock.d" + std::to_string(d) + "\nwait 400",
                    taps[d - 1]);
    }
    s += R"(
expect flag arrowopen true
wait until gameAll.games label f32 1000
wait until gameAll.games.door label a3 2000
expect gameAll.games.speedControl.Arrowbox1 hidden
tap gameAll.games.door.redball
wait 800
expect gameAll.games.speedControl.Redball visible
tap gameAll.games.downbtn
expect gameAll.games label f2

# the sliding board, its shortest way
tap gameAll.games.rightbtn
tap gameAll.games.m26
expect gameAll.games label f44
)";
    // Fourteen moves with two pieces, nine of b2 and five of b3. They depend on each other, so
    // none can be dropped or swapped on its own.
    for (const char* b :
         {"b2", "b3", "b2", "b2", "b2", "b3", "b3", "b2", "b2", "b3", "b2", "b2", "b3", "b2"}) {
        s += "tap gameAll.games.board." + std::string(b) + "\nwait 700\n";
    }
    s += R"(
expect flag arr_puzz true
wait until gameAll.games label f45 1000
wait until gameAll.games.door label a3 2000
tap gameAll.games.door.icon3
wait 800
expect gameAll.games.speedControl.Icon3 visible
tap gameAll.games.downbtn

# the tile path, as the paper on the panel numbers it
set flag gg true
tap gameAll.games.m24
expect gameAll.games label f35
wait 2000
expect gameAll.games.door.paper visible
)";
    // The order is that of the path, not of the numbers: 14 is followed by 10, and 21 by 19.
    // Unlike the dials and the board, the tiles are tapped without waits between them.
    for (int t : {1, 2, 3, 4, 5, 7, 8, 13, 14, 10, 11, 15, 16, 21, 19, 18, 22, 27, 26}) {
        s += "tap gameAll.games.door.d" + std::to_string(t) + "\n";
    }
    // The flag is expected right after the tap on tile 26, the last of the path; only the door's
    // opening is waited for.
    s += R"(
expect flag number6257 true
wait until gameAll.games.door label a3 2000
tap gameAll.games.door.yellowball
wait 800
expect gameAll.games.speedControl.Yellowball visible
)";
    return s;
}

class FirstLocksPlay : public GameTest {};

TEST_F(FirstLocksPlay, ThreeLocksAreSolvedFromTheirCluesByTapsAlone) {
    std::ostringstream out;
    app::Driver driver(h, out, {});
    std::istringstream in(script());
    EXPECT_EQ(driver.run(in), 0) << out.str();
}

} // namespace
