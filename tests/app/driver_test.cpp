/*
 * Checks the script driver by playing short scripts against the real game and comparing the exit
 * status, the printed log and the state of the game. A script yields 0 when every line passes and
 * 1 at the first line that fails, which is logged as FAIL with its number, its text and a reason.
 * Tests often play several scripts in a row on one game, so a later script starts from whatever
 * screen, pointer state and stage size the earlier one left behind.
 */
#include "support/game_fixture.h"

#include "app/driver.h"

#include <regex>
#include <sstream>

using lockroom_test::GameTest;

namespace {

class DriverTest : public GameTest {
protected:
    // Each call makes a new driver, so line numbers start again at 1, while the game in h carries
    // on. The callback only records the name asked for and reports success. Output is added to
    // out, so a test that looks at one script alone must empty it first.
    int play(const std::string& script) {
        app::Driver driver(h, out, [this](const std::string& f) {
            shots.push_back(f);
            return true;
        });
        std::istringstream in(script);
        return driver.run(in);
    }
    // The centre of an object as "X Y", for commands at stage points.
    std::string at(const std::string& path, double scale = 1) {
        // A scale other than 1 turns the point into the one expected after the stage is resized by
        // that factor.
        engine::Point c;
        EXPECT_TRUE(h.centerOf(path, c)) << path;
        std::ostringstream s;
        s << c.x * scale << " " << c.y * scale;
        return s.str();
    }
    std::ostringstream out;
    std::vector<std::string> shots;
};

TEST_F(DriverTest, PlaysAScriptToTheEnd) {
    // The "#" line is a remark and passes. The wait of 1100 ms takes the clock on the screen past
    // one full second, from 00:00 to 00:01.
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
        // The script stopped before its tap on backBut, and the next case begins by tapping insbtn
        // on the title screen, so the shell is put back there by hand.
        shellClip()->gotoAndStop("start");
    }
}

TEST_F(DriverTest, RefusesNumbersAndPointsThatNoPlayerCanGive) {
    struct Case {
        const char* before; // lines that pass
        const char* line;   // the line refused
        const char* says;
    };
    // Points run from 0 up to but not including the stage size, so on 800 x 480 both x = 800 and y
    // = 480 are refused. MyVar::write would parse "nan" and "1.5" for the two double fields, so
    // those refusals are not the registry's.
    for (const Case& c : {
             Case{"", "wait nan", "whole number of milliseconds"},
             {"", "wait 1e300", "whole number of milliseconds"},
             {"", "wait -5", "whole number of milliseconds"},
             {"", "wait 2.5", "whole number of milliseconds"},
             {"", "wait until flag bowl_Taken true inf", "at most MS milliseconds"},
             {"", "wait until gameAll.games text 00:00", "wait until flag|field"},
             {"", "wait net nan", "of real time"},
             {"", "swipe nan 200 300 200", "four finite numbers"},
             {"", "swipe 600 200 900 200", "(900, 200) is off the stage of 800 x 480"},
             {"", "tap 800 100", "(800, 100) is off the stage"},
             {"", "tap -0.5 100", "off the stage"},
             {"", "tap 400 200 100", "tap PATH or tap X Y"},
             {"", "press 400 inf", "two finite numbers"},
             {"", "move 400 480", "off the stage"},
             {"", "drag gameAll.playbtn 400 nan", "drag PATH PATH or drag PATH X Y"},
             {"", "drag gameAll.playbtn 400 -1", "off the stage"},
             {"", "resize 0 480", "two numbers from 1 to 8192"},
             {"", "resize 800 1e9", "two numbers from 1 to 8192"},
             {"", "resize nan 480", "two numbers from 1 to 8192"},
             {"", "set flag MilliSeconds nan", "MilliSeconds takes a finite number"},
             {"", "set flag correctNum 1.5", "cannot set correctNum to 1.5"},
             {"", "expect field Pausee true", "no field Pausee"},
             {"", "wait until flag bowl_Taken true 300", "bowl_Taken is false after 300 ms"},
             {"resize 400 240\n", "tap 500 100", "off the stage of 400 x 240"},
             {"press 10 10\n", "press 20 20", "a finger is already down"},
             {"press 10 10\n", "tap gameAll.playbtn", "a finger is already down"},
             {"press 10 10\n", "swipe 600 200 300 200", "a finger is already down"},
             {"press 10 10\n", "drag gameAll.playbtn 300 300", "a finger is already down"},
             {"", "release", "no finger is down"},
         }) {
        out.str("");
        // The last tap would start the game if the driver went on after the refusal, which the
        // check of the screen at the end of the loop would notice.
        std::string script = std::string(c.before) + c.line + "\n" + "tap gameAll.playbtn\n";
        EXPECT_EQ(play(script), 1) << c.line;
        // The number expected is one more than the newlines in before: 1 when it is empty, 2 after
        // "press 10 10\n".
        std::string failed =
            "FAIL " + std::to_string(std::count(c.before, c.before + strlen(c.before), '\n') + 1) +
            ": " + c.line + ": ";
        EXPECT_NE(out.str().find(failed), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
        // Cases that press first stop with the finger still down, and the next case would then be
        // refused for that instead of its own fault.
        if (h.stage().pointerIsDown()) {
            h.release();
        }
        // Undoes the case that shrinks the stage to 400 x 240, since the other cases count on 800
        // x 480.
        h.stage().resize(800, 480);
        EXPECT_EQ(screen(), "start") << c.line << " left the title screen";
    }
}

TEST_F(DriverTest, ACatalogueBelowTheStageIsOutOfReachUntilTheHelpMenuBringsItUp) {
    int status = play("tap gameAll.playbtn\n"
                      "tap gameAll.skipbtn\n"
                      "tap gameAll.games.catMc.closeBtn\n");
    EXPECT_EQ(status, 1);
    // The centre is at y = 690 on a stage 480 high, so the tap is refused though the object
    // exists.
    EXPECT_NE(
        out.str().find("FAIL 3: tap gameAll.games.catMc.closeBtn: gameAll.games.catMc.closeBtn "
                       "lies off the stage: its centre (630, 690) is off the stage"),
        std::string::npos)
        << out.str();
    out.str("");
    // Continues in the same room; the wait gives the catalogue time to come up before its button
    // is tapped.
    status = play("tap gameAll.games.speedControl.helpBut\n"
                  "tap gameAll.games.HelpMc.mgame\n"
                  "wait 1000\n"
                  "tap gameAll.games.catMc.closeBtn\n");
    EXPECT_EQ(status, 0) << out.str();
}

TEST_F(DriverTest, PlaysByStagePointsAndChecksTheShellsFields) {
    std::string play1 = "tap " + at("gameAll.playbtn") + "\n";
    // Measured now, at 800 x 480, for use after the script's last line halves the stage. With the
    // button at 206,272 and 176x51.2 in size, the centre is 294 297.6 and the half about 147
    // 148.8.
    std::string conAtHalfSize = at("gameAll.exitBg.conBtn", 0.5);
    // The slider moves are made in two ways, by press, move and release and by a single drag, and
    // end at the two limits, 1 and 0. Pause is true after the sound panel closes and false only
    // once the help menu is closed too. The script ends with the exit dialog open on the smaller
    // stage, which the next script needs.
    int status = play(play1 + "tap gameAll.skipbtn\n"
                              "wait until gameAll.games label main 100\n"
                              "expect field Pause false\n"
                              "expect field gameDisable false\n"
                              "expect field netStatus 0\n"
                              "tap gameAll.games.speedControl.helpBut\n"
                              "expect field gameDisable true\n"
                              "tap gameAll.games.HelpMc.musicMc\n"
                              "expect field soundVolume 0.50\n"
                              "press gameAll.soundMc.track_mc.slider_mc\n"
                              "wait 40\n"
                              "move 790 190\n"
                              "wait 40\n"
                              "release\n"
                              "expect field soundVolume 1\n"
                              "expect gameAll.soundMc.track_mc.slider_mc.txt text 100\n"
                              "drag gameAll.soundMc.sound_mc.slider_mc 10 270\n"
                              "expect field svol 0\n"
                              "tap gameAll.soundMc.cls\n"
                              "expect field Pause true\n"
                              "wait 300\n"
                              "tap gameAll.games.HelpMc.clsBtn\n"
                              "expect field Pause false\n"
                              "focus lost\n"
                              "expect field sndVar true\n"
                              "focus gained\n"
                              "wait until field sndVar false\n"
                              "key back\n"
                              "expect field Pause true\n"
                              "resize 400 240\n");
    // An assertion, because the checks below mean nothing unless the script got as far as the
    // resize.
    ASSERT_EQ(status, 0) << out.str();
    // Reads the same two values from the shell itself: soundVolume is the music and svol the
    // effects.
    EXPECT_DOUBLE_EQ(shellClip()->musicVolume(), 1);
    EXPECT_DOUBLE_EQ(shellClip()->effectsVolume(), 0);

    out.str("");
    EXPECT_EQ(at("gameAll.exitBg.conBtn"), conAtHalfSize) << "the layout follows the new size";
    // The tap lands on the button only if input follows the new size as well; Pause turning false
    // shows that the dialog took it.
    EXPECT_EQ(play("tap " + conAtHalfSize + "\nexpect field Pause false\n"), 0) << out.str();
}

TEST_F(DriverTest, WaitUntilRunsTheClockOnlyAsLongAsItMust) {
    int64_t start = h.stage().nowMs();
    int status = play("tap gameAll.playbtn\n"
                      "tap gameAll.skipbtn\n"
                      "tap gameAll.games.m1\n"
                      "tap gameAll.games.**.bowl\n"
                      "wait until gameAll.games.speedControl.Bowl visible 5000\n"
                      "expect flag bowl_Taken true\n");
    ASSERT_EQ(status, 0) << out.str();
    // The time covers the whole script, including the taps into the room. A wait that always used
    // up its 5000 ms would fail here.
    EXPECT_LT(h.stage().nowMs() - start, 2000) << "the pickup ends well before the bound";
}

// The held list, not what happens to be drawn: a slot hidden for a while is still held,
// and the order is the order of pickup.
TEST_F(DriverTest, ChecksTheHeldListInTheOrderOfPickup) {
    // With no game scene there is no list at all, so even "none" fails; an empty list passes only
    // once the room is open, as in the next script.
    EXPECT_EQ(play("expect held none\n"), 1);
    EXPECT_NE(out.str().find("no game scene on the stage"), std::string::npos) << out.str();
    out.str("");
    // Tapping the Bowl slot hides it, yet the list must read the same before and after.
    ASSERT_EQ(play("tap gameAll.playbtn\n"
                   "tap gameAll.skipbtn\n"
                   "expect held none\n"
                   "tap gameAll.games.m1\n"
                   "tap gameAll.games.**.bowl\n"
                   "wait until gameAll.games.speedControl.Bowl visible 1000\n"
                   "tap gameAll.games.downbtn\n"
                   "swipe 600 200 300 200\n"
                   "tap gameAll.games.m6\n"
                   "tap gameAll.games.**.bbox\n"
                   "wait until gameAll.games.speedControl.Bbox visible 1000\n"
                   "expect held Bowl Bbox\n"
                   "tap gameAll.games.speedControl.Bowl\n"
                   "expect gameAll.games.speedControl.Bowl hidden\n"
                   "expect held Bowl Bbox\n"),
              0)
        << out.str();
    // One wrong order, one list with an item left out and one empty list: the comparison is exact,
    // and the failure gives the real list.
    for (const char* wrong :
         {"expect held Bbox Bowl\n", "expect held Bowl\n", "expect held none\n"}) {
        out.str("");
        EXPECT_EQ(play(wrong), 1) << wrong;
        EXPECT_NE(out.str().find("the bar holds Bowl Bbox"), std::string::npos) << out.str();
    }
}

TEST_F(DriverTest, DumpsASubtreeWithClassFrameLabelVisibilityAndInput) {
    // The same dialog is dumped before and after the back key opens it, so its hidden and shown
    // forms can be compared.
    int status = play("dump gameAll.exitBg\n"
                      "key back\n"
                      "dump gameAll.exitBg\n"
                      "dump gameAll\n");
    ASSERT_EQ(status, 0) << out.str();
    std::string text = out.str();
    // Each dump follows the line of its command.
    size_t first = text.find("ok   1: dump gameAll.exitBg\n     gameAll.exitBg : ExitDialog ");
    size_t second = text.find("ok   3: dump gameAll.exitBg\n     gameAll.exitBg : ExitDialog ");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    std::string hidden = text.substr(first, second - first);
    std::string shown = text.substr(second);

    const std::regex root(
        R"(     gameAll\.exitBg : ExitDialog frame 1/1 at 0,0 800x480 hidden input\n)");
    EXPECT_TRUE(std::regex_search(hidden, root)) << hidden;
    // Position and size are left open here; the exact numbers are checked on the hidden dump
    // below.
    const std::regex button(
        R"(\n       conBtn : ContinueButton frame 1/1 at [\d.]+,[\d.]+ [\d.]+x[\d.]+ shown input\n)");
    EXPECT_TRUE(std::regex_search(shown, button)) << shown;
    // The button is not hidden itself but lies in a hidden dialog, which the dump words as "inside
    // hidden" and not "hidden".
    EXPECT_NE(hidden.find("conBtn : ContinueButton frame 1/1 at 206,272 176x51.2 inside hidden"),
              std::string::npos)
        << hidden;
    // Each level is indented by two more spaces: 5 for the dialog, 7 for its button and 9 for the
    // text within.
    EXPECT_NE(shown.find("         (unnamed) : TextField \"Continue\" at"), std::string::npos)
        << "leaves print their kind and text, a level deeper";
    EXPECT_NE(
        shown.find("(unnamed) : TextField \"Continue\" at 258.8,281.6 115.2x32 shown no input"),
        std::string::npos)
        << "a leaf takes no input of its own";
    // The frame numbers are left open, but the label must be "start", as no script line has left
    // the title screen.
    const std::regex shellLine(
        R"(\n     gameAll : Symbol30_3 frame \d+/\d+ "start" at .* shown input\n)");
    EXPECT_TRUE(std::regex_search(shown, shellLine)) << "a clip's label follows its frame";
}

} // namespace
