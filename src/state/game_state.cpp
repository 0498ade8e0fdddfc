#include "game_state.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace state {

const std::vector<GameState::Field>& GameState::fields() {
    using G = Group;
    // clang-format off
    static const std::vector<Field> all{
        {"gcount", G::Run, &GameState::secondsPlayed},
        {"IsClick", G::Run, &GameState::draggingItem},
        {"cframe", G::Run, &GameState::returnFrame},
        {"FinalGameScore", G::Completion, &GameState::gameCompleted},
        {"Minutes", G::Completion, &GameState::finishMinutes},
        {"Seconds", G::Completion, &GameState::finishSeconds},
        {"MilliSeconds", G::Completion, &GameState::finishMilliseconds},
        {"correctNum", G::Progress, &GameState::cardLockCorrectPresses},
        {"bowl_Taken", G::Taken, &GameState::bowlTaken},
        {"matchbox_Taken", G::Taken, &GameState::matchboxTaken},
        {"pencilholder_Taken", G::Taken, &GameState::pencilHolderTaken},
        {"screwdriver_Taken", G::Taken, &GameState::screwdriverTaken},
        {"bbox_Taken", G::Taken, &GameState::blackBoxTaken},
        {"diomand1_Taken", G::Taken, &GameState::diamond1Taken},
        {"diomand2_Taken", G::Taken, &GameState::diamond2Taken},
        {"diomand3_Taken", G::Taken, &GameState::diamond3Taken},
        {"cutter_Taken", G::Taken, &GameState::cutterTaken},
        {"knife_Taken", G::Taken, &GameState::knifeTaken},
        {"redbox_Taken", G::Taken, &GameState::redBoxTaken},
        {"feilen_Taken", G::Taken, &GameState::fileTaken},
        {"candle_Taken", G::Taken, &GameState::candleTaken},
        {"dril_Taken", G::Taken, &GameState::drillTaken},
        {"darkbox_Taken", G::Taken, &GameState::darkBoxTaken},
        {"light_Taken", G::Taken, &GameState::lightTaken},
        {"key_Taken", G::Taken, &GameState::keyTaken},
        {"mkey_Taken", G::Taken, &GameState::smallKeyTaken},
        {"mkeyfit_Taken", G::Taken, &GameState::keyBlankTaken},
        {"finalkey_Taken", G::Taken, &GameState::finalKeyTaken},
        {"jewelbox_Taken", G::Taken, &GameState::jewelBoxTaken},
        {"pinkball_Taken", G::Taken, &GameState::pinkBallTaken},
        {"redball_Taken", G::Taken, &GameState::redBallTaken},
        {"arrowbox_Taken", G::Taken, &GameState::arrowBoxTaken},
        {"abpaper_Taken", G::Taken, &GameState::foldedPaperTaken},
        {"yellowball_Taken", G::Taken, &GameState::yellowBallTaken},
        {"card45_Taken", G::Taken, &GameState::card45Taken},
        {"pinkbox_Taken", G::Taken, &GameState::pinkBoxTaken},
        {"silverkey_Taken", G::Taken, &GameState::silverKeyTaken},
        {"card15_Taken", G::Taken, &GameState::card15Taken},
        {"icon1_Taken", G::Taken, &GameState::icon1Taken},
        {"icon2_Taken", G::Taken, &GameState::icon2Taken},
        {"numberbox_Taken", G::Taken, &GameState::numberBoxTaken},
        {"mainkey_Taken", G::Taken, &GameState::mainKeyTaken},
        {"card30_Taken", G::Taken, &GameState::card30Taken},
        {"paper2469_Taken", G::Taken, &GameState::wheelNoteTaken},
        {"icon3_Taken", G::Taken, &GameState::icon3Taken},
        {"screwdriver_hit", G::Hit, &GameState::screwdriverUsed},
        {"diomand1_hit", G::Hit, &GameState::diamond1Placed},
        {"diomand2_hit", G::Hit, &GameState::diamond2Placed},
        {"diomand3_hit", G::Hit, &GameState::diamond3Placed},
        {"diomand_hit", G::Hit, &GameState::allDiamondsPlaced},
        {"knife_hit", G::Hit, &GameState::knifeUsed},
        {"matchbox_hit", G::Hit, &GameState::matchboxUsed},
        {"key_hit", G::Hit, &GameState::keyInKeyBox},
        {"cutter_hit", G::Hit, &GameState::cutterUsed},
        {"light_hit", G::Hit, &GameState::lightUsed},
        {"mkey_hit", G::Hit, &GameState::smallKeyUsed},
        {"mkeyfit_hit", G::Hit, &GameState::keyBlankUsed},
        {"feilen_hit", G::Hit, &GameState::fileUsed},
        {"finalkey_hit", G::Hit, &GameState::finalKeyUsed},
        {"pink_hit", G::Hit, &GameState::pinkBallPlaced},
        {"yellow_hit", G::Hit, &GameState::yellowBallPlaced},
        {"red_hit", G::Hit, &GameState::redBallPlaced},
        {"ball_hit", G::Hit, &GameState::allBallsPlaced},
        {"silverkey_hit", G::Hit, &GameState::silverKeyUsed},
        {"icon1_hit", G::Hit, &GameState::icon1Placed},
        {"icon2_hit", G::Hit, &GameState::icon2Placed},
        {"icon3_hit", G::Hit, &GameState::icon3Placed},
        {"icon_hit", G::Hit, &GameState::allIconsPlaced},
        {"card15_hit", G::Hit, &GameState::card15Placed},
        {"card30_hit", G::Hit, &GameState::card30Placed},
        {"card45_hit", G::Hit, &GameState::card45Placed},
        {"mainkey_hit", G::Hit, &GameState::mainKeyUsed},
        {"matchboxknow", G::Progress, &GameState::bowlOpened},
        {"diomandknow", G::Progress, &GameState::blackBoxOpened},
        {"pinkballreach", G::Progress, &GameState::blueBoxOpened},
        {"boxopen", G::Progress, &GameState::redBoxLidOpened},
        {"pink", G::Progress, &GameState::pinkBoxOpened},
        {"jewel", G::Progress, &GameState::jewelBoxOpened},
        {"abpaperknow", G::Progress, &GameState::foldedPaperOpened},
        {"gg", G::Progress, &GameState::paperUnfolded},
        {"candle_hit", G::Progress, &GameState::candleRunPlayed},
        {"keyfit", G::Progress, &GameState::keyBlankOnDrill},
        {"mcandlereach", G::Progress, &GameState::lightReachedKeyBox},
        {"mnkey", G::Progress, &GameState::keyBoxUnlocked},
        {"mnkey1", G::Progress, &GameState::secondLightHandedOut},
        {"beroreach", G::Progress, &GameState::nicheLit},
        {"switchon", G::Progress, &GameState::switchPressed},
        {"colorknow", G::Progress, &GameState::switchClueSeen},
        {"necklaceknow", G::Progress, &GameState::necklaceClueSeen},
        {"arrowknow", G::Progress, &GameState::arrowClueSeen},
        {"paper2469know", G::Progress, &GameState::wheelClueSeen},
        {"arrowopen", G::Progress, &GameState::arrowLockSolved},
        {"arr", G::Progress, &GameState::arrowCompartmentOpened},
        {"arr_puzz", G::Progress, &GameState::slidingGridSolved},
        {"arr_puzz1", G::Progress, &GameState::gridCompartmentOpened},
        {"necklaceopen", G::Progress, &GameState::letterLockSolved},
        {"number6257", G::Progress, &GameState::digitGridSolved},
        {"pp", G::Progress, &GameState::digitPaperInPlace},
        {"coloropen", G::Progress, &GameState::colourDialsSolved},
        {"dooropen", G::Progress, &GameState::cardLockSolved},
        {"dio_p", G::Progress, &GameState::colourRingSolved},
        {"ppp", G::Progress, &GameState::keyHolderUncovered},
        {"finaldoor", G::Progress, &GameState::numberWheelsSolved},
        {"f1", G::Progress, &GameState::nicheCabinetOpened},
        {"door1_open", G::Cycle, &GameState::fixture1Opened},
        {"door1_close", G::Cycle, &GameState::fixture1ClosedAgain},
        {"door1_again", G::Cycle, &GameState::fixture1Reopened},
        {"door2_close", G::Cycle, &GameState::fixture2ClosedAgain},
        {"door2_again", G::Cycle, &GameState::fixture2Reopened},
        {"door3_open", G::Cycle, &GameState::fixture3Opened},
        {"door3_close", G::Cycle, &GameState::fixture3ClosedAgain},
        {"door3_again", G::Cycle, &GameState::fixture3Reopened},
        {"door4_open", G::Cycle, &GameState::fixture4Opened},
        {"door4_close", G::Cycle, &GameState::fixture4ClosedAgain},
        {"door4_again", G::Cycle, &GameState::fixture4Reopened},
        {"door5_close", G::Cycle, &GameState::fixture5ClosedAgain},
        {"door5_again", G::Cycle, &GameState::fixture5Reopened},
        {"door6_open", G::Cycle, &GameState::fixture6Opened},
        {"door6_close", G::Cycle, &GameState::fixture6ClosedAgain},
        {"door6_again", G::Cycle, &GameState::fixture6Reopened},
        {"door7_open", G::Cycle, &GameState::fixture7Opened},
        {"door7_close", G::Cycle, &GameState::fixture7ClosedAgain},
        {"door7_again", G::Cycle, &GameState::fixture7Reopened},
        {"door8_close", G::Cycle, &GameState::fixture8ClosedAgain},
        {"door8_again", G::Cycle, &GameState::fixture8Reopened},
        {"door9_close", G::Cycle, &GameState::fixture9ClosedAgain},
        {"door9_again", G::Cycle, &GameState::fixture9Reopened},
        {"door10_open", G::Cycle, &GameState::fixture10Opened},
        {"door10_close", G::Cycle, &GameState::fixture10ClosedAgain},
        {"door10_again", G::Cycle, &GameState::fixture10Reopened},
        {"door11_close", G::Cycle, &GameState::fixture11ClosedAgain},
        {"door11_again", G::Cycle, &GameState::fixture11Reopened},
        {"door12_close", G::Cycle, &GameState::fixture12ClosedAgain},
        {"door12_again", G::Cycle, &GameState::fixture12Reopened},
        {"door13_close", G::Cycle, &GameState::fixture13ClosedAgain},
        {"door13_again", G::Cycle, &GameState::fixture13Reopened},
        {"door14_close", G::Cycle, &GameState::fixture14ClosedAgain},
        {"door14_again", G::Cycle, &GameState::fixture14Reopened},
        {"door15_close", G::Cycle, &GameState::fixture15ClosedAgain},
        {"door15_again", G::Cycle, &GameState::fixture15Reopened},
        {"two", G::Guard, &GameState::redBoxSwapDone},
        {"three", G::Guard, &GameState::unfoldedPaperAdded},
        {"four", G::Guard, &GameState::cardHolderAdded},
        {"five", G::Guard, &GameState::emptiedRedBoxRemoved},
        {"seven", G::Guard, &GameState::openedArrowBoxAdded},
        {"eeee", G::Guard, &GameState::emptiedNumberBoxRemoved},
        {"splicelight", G::Guard, &GameState::lightRemovedForGood},
        {"pinkboxgone", G::Guard, &GameState::emptiedPinkBoxRemoved},
    };
    // clang-format on
    return all;
}

const GameState::Field* GameState::field(std::string_view name) {
    for (const Field& f : fields()) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

void GameState::resetForNewGame() {
    std::optional<int> keep = returnFrame;
    *this = GameState{};
    returnFrame = keep;
}

namespace {
std::string numberText(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    std::ostringstream s;
    s << v;
    return s.str();
}

bool wholeNumber(std::string_view text, long long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
} // namespace

std::optional<std::string> GameState::read(std::string_view name) const {
    const Field* f = field(name);
    if (!f) {
        return std::nullopt;
    }
    struct Visitor {
        const GameState& s;
        std::string operator()(bool GameState::*m) const { return s.*m ? "true" : "false"; }
        std::string operator()(int32_t GameState::*m) const { return std::to_string(s.*m); }
        std::string operator()(double GameState::*m) const { return numberText(s.*m); }
        std::string operator()(std::string GameState::*m) const { return s.*m; }
        std::string operator()(std::optional<int> GameState::*m) const {
            return s.*m ? std::to_string(*(s.*m)) : std::string();
        }
    };
    return std::visit(Visitor{*this}, f->member);
}

bool GameState::write(std::string_view name, std::string_view value) {
    const Field* f = field(name);
    if (!f) {
        return false;
    }
    struct Visitor {
        GameState& s;
        std::string_view value;
        bool operator()(bool GameState::*m) const {
            if (value == "true" || value == "1") {
                s.*m = true;
            } else if (value == "false" || value == "0") {
                s.*m = false;
            } else {
                return false;
            }
            return true;
        }
        bool operator()(int32_t GameState::*m) const {
            long long v = 0;
            if (!wholeNumber(value, v) || v < INT32_MIN || v > INT32_MAX) {
                return false;
            }
            s.*m = static_cast<int32_t>(v);
            return true;
        }
        bool operator()(double GameState::*m) const {
            std::string text(value);
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size()) {
                return false;
            }
            s.*m = v;
            return true;
        }
        bool operator()(std::string GameState::*m) const {
            s.*m = std::string(value);
            return true;
        }
        bool operator()(std::optional<int> GameState::*m) const {
            if (value.empty()) {
                (s.*m).reset();
                return true;
            }
            long long v = 0;
            if (!wholeNumber(value, v) || v < INT32_MIN || v > INT32_MAX) {
                return false;
            }
            s.*m = static_cast<int>(v);
            return true;
        }
    };
    return std::visit(Visitor{*this, value}, f->member);
}

} // namespace state
