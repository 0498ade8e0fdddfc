#include "support/game_fixture.h"

#include "app/driver.h"

#include <sstream>

using lockroom_test::GameTest;

namespace {

class DriverTest : public GameTest {
protected:
    int play(const std::string& script) {
        app::Driver driver(h, out, [this](const std::string& f) {
            shots.push_back(f);
            return true;
        });
        std::istringstream in(script);
        return driver.run(in);
    }
    std::ostringstream out;
    std::vector<std::string> shots;
};

TEST_F(DriverTest, PlaysAScriptToTheEnd) {
    int status = play("# into the room\n"
                      "tap gameAll.playbtn\n"
                      "tap gameAll.skipbtn\n"
                      "expect gameAll.games label main\n"
                      "set flag bowl_Taken true\n"
                      "expect flag bowl_Taken true\n"
                      "tap gameAll.games.m1\n"
                      "expect gameAll.games label main\n"
                      "swipe 600 200 300 200\n"
                      "expect gameAll.games label f1\n"
                      "expect gameAll.games.times text 00:00\n"
                      "wait 1100\n"
                      "expect gameAll.games.times text 00:01\n"
                      "key back\n"
                      "expect gameAll.exitBg visible\n"
                      "shot room.png\n");
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_EQ(shots, std::vector<std::string>{"room.png"});
}

TEST_F(DriverTest, StopsAtTheFirstFailureSayingWhy) {
    struct Case {
        const char* script;
        const char* says;
    };
    for (const Case& c : {Case{"expect gameAll.backBut hidden\n", "is visible"},
                          {"tap gameAll.nothing\n", "no object at gameAll.nothing"},
                          {"tap gameAll.*\n", "matches"},
                          {"expect flag bowl_Taken true\n", "bowl_Taken is false"},
                          {"fly away\n", "unknown command"},
                          {"tap gameAll.exitBg.conBtn\n", "hidden"}}) {
        out.str("");
        EXPECT_EQ(play(std::string("tap gameAll.insbtn\n") + c.script + "tap gameAll.backBut\n"), 1)
            << c.script;
        EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("FAIL 2:"), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find(" 3: "), std::string::npos) << "nothing runs after a failure";
        shellClip()->gotoAndStop("start");
    }
}

} // namespace
