#include "support/game_fixture.h"

#include "app/driver.h"
#include "room/room_data.h"

#include <sstream>

using lockroom_test::GameTest;

namespace {

// The way to each tap-opened fixture from the start of a game, as a player goes: the
// taps and swipes to its wall, its hotspot, and the way back.
struct Visit {
    int number;
    const char* toWall; // commands from "main" to the fixture's wall
    const char* hotspot;
    const char* item; // its slot in the bar
    const char* back; // from the wall to "main"
};

constexpr const char* kBackFromF3 =
    "tap gameAll.games.leftbtn\ntap gameAll.games.leftbtn\ntap gameAll.games.leftbtn\n";
constexpr const char* kBackFromF2 = "tap gameAll.games.leftbtn\ntap gameAll.games.leftbtn\n";

const Visit kVisits[] = {
    {1, "", "m2", "Diomand2", ""},
    {3, "tap gameAll.games.rightbtn\ntap gameAll.games.rightbtn\ntap gameAll.games.rightbtn\n",
     "m20", "Cutter", kBackFromF3},
    {4, "tap gameAll.games.rightbtn\ntap gameAll.games.rightbtn\ntap gameAll.games.rightbtn\n",
     "m22", "Candle", kBackFromF3},
    {6, "tap gameAll.games.rightbtn\ntap gameAll.games.rightbtn\ntap gameAll.games.rightbtn\n",
     "m23", "Arrowbox", kBackFromF3},
    {10, "tap gameAll.games.rightbtn\ntap gameAll.games.rightbtn\n", "m17", "Pinkbox", kBackFromF2},
};

const room::HingedFixture& fixture(int n) {
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        if (f.number == n) {
            return f;
        }
    }
    throw std::runtime_error("no fixture " + std::to_string(n));
}

// Open, close, leave, come back, reopen, take the item, close, and see the twin on the
// wall; the hotspot then no longer opens the close-up. The doorway is tapped near its top
// left corner, beside the item lying in it.
std::string visitScript(const Visit& v) {
    const room::HingedFixture& f = fixture(v.number);
    std::string door = f.wrapper.empty() ? "gameAll.games.door" : "gameAll.games.box.door";
    std::string d = door + ".d" + std::to_string(f.number);
    std::string corner = std::to_string(static_cast<int>(f.doorway.x + 12)) + " " +
                         std::to_string(static_cast<int>(f.doorway.y + 12));
    std::string twin =
        "gameAll.games.twin" + std::to_string(f.number) + (f.twinWrapper.empty() ? "" : ".twin");
    int twinA3 = room::twinFrame(f, room::HingeFrame::Open);
    int twinA5 = room::twinFrame(f, room::HingeFrame::ClosedAgain);
    std::string item(f.content);
    std::string s;
    s += "# fixture " + std::to_string(f.number) + "\n";
    s += v.toWall;
    s += "expect " + twin + " frame 1\n";
    s += "tap gameAll.games." + std::string(v.hotspot) + "\n";
    s += "expect gameAll.games label " + std::string(f.view) + "\n";
    s += "tap " + d + "open\n";
    s += "wait 1000\n";
    s += "expect " + door + " label a3\n";
    s += "expect " + door + "." + item + " visible\n";
    s += "tap " + corner + "\n";
    s += "wait 1000\n";
    s += "expect " + door + " label a5\n";
    s += "tap gameAll.games.downbtn\n";
    s += "expect " + twin + " frame " + std::to_string(twinA5) + "\n";
    s += "tap gameAll.games." + std::string(v.hotspot) + "\n";
    s += "expect " + door + " label a5\n";
    s += "tap " + corner + "\n";
    s += "wait 1000\n";
    s += "expect " + door + " label a3\n";
    s += "tap " + door + "." + item + "\n";
    s += "wait 800\n";
    s += "expect gameAll.games.speedControl." + std::string(v.item) + " visible\n";
    s += "tap " + corner + "\n";
    s += "wait 1000\n";
    s += "tap " + corner + "\n";
    s += "wait 1000\n";
    s += "expect " + door + "." + item + " hidden\n";
    s += "tap gameAll.games.downbtn\n";
    s += "expect " + twin + " frame " + std::to_string(twinA3) + "\n";
    s += "tap gameAll.games." + std::string(v.hotspot) + "\n";
    s += "expect gameAll.games label " + std::string(f.wall) + "\n";
    // Back to "main" for the next visit.
    s += v.back;
    s += "expect gameAll.games label main\n";
    return s;
}

class FixturesPlay : public GameTest {};

TEST_F(FixturesPlay, EveryTapOpenedFixtureOpensClosesReopensAndShowsOnItsWall) {
    std::string script = "tap gameAll.playbtn\ntap gameAll.skipbtn\n";
    for (const Visit& v : kVisits) {
        script += visitScript(v);
    }
    std::ostringstream out;
    app::Driver driver(h, out, {});
    std::istringstream in(script);
    EXPECT_EQ(driver.run(in), 0) << out.str();
}

} // namespace
