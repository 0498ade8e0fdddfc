/*
 * Lets scripts read and write the game's state by text name, through one table that ties each name
 * to a group, a pointer to the member and the member's C++ name. Both directions look the name up
 * there, then std::visit picks the conversion that fits the member's type. The table is shared and
 * constant, while the values live in the GameState the call is made on. Starting a new game does
 * not go through the table: it replaces the whole object with a default one and keeps only the
 * frame to return to.
 */
#include "game_state.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace state {

// The table is built on the first call. Its first row expands to the text "gcount", Group::Run,
// &GameState::secondsPlayed and the text "secondsPlayed", so the C++ name is taken from the member
// itself and follows a rename, while the text name has to be kept by hand. A member without a row
// still works in C++ code but cannot be reached by read or write. A member whose type is not one
// of the variant's alternatives does not compile.
const std::vector<GameState::Field>& GameState::fields() {
    using G = Group;
// The text name of the rules, its group, and the field.
#define LOCKROOM_FIELD(text, group, field)                                                         \
    { text, G::group, &GameState::field, #field }
    // clang-format off
    static const std::vector<Field> all{
        LOCKROOM_FIELD("gcount", Run, secondsPlayed),
        LOCKROOM_FIELD("IsClick", Run, draggingItem),
        LOCKROOM_FIELD("cframe", Run, returnFrame),
        LOCKROOM_FIELD("FinalGameScore", Completion, gameCompleted),
        LOCKROOM_FIELD("Minutes", Completion, finishMinutes),
        LOCKROOM_FIELD("Seconds", Completion, finishSeconds),
        LOCKROOM_FIELD("MilliSeconds", Completion, finishMilliseconds),
        LOCKROOM_FIELD("correctNum", Progress, cardLockCorrectPresses),
        LOCKROOM_FIELD("hintStep", Run, hintStep),
        LOCKROOM_FIELD("hintLevel", Run, hintLevel),
        LOCKROOM_FIELD("hintsUsed", Run, hintsUsed),
        LOCKROOM_FIELD("bowl_Taken", Taken, bowlTaken),
        LOCKROOM_FIELD("matchbox_Taken", Taken, matchboxTaken),
        LOCKROOM_FIELD("pencilholder_Taken", Taken, pencilHolderTaken),
        LOCKROOM_FIELD("screwdriver_Taken", Taken, screwdriverTaken),
        LOCKROOM_FIELD("bbox_Taken", Taken, blackBoxTaken),
        LOCKROOM_FIELD("diomand1_Taken", Taken, diamond1Taken),
        LOCKROOM_FIELD("diomand2_Taken", Taken, diamond2Taken),
        LOCKROOM_FIELD("diomand3_Taken", Taken, diamond3Taken),
        LOCKROOM_FIELD("cutter_Taken", Taken, cutterTaken),
        LOCKROOM_FIELD("knife_Taken", Taken, knifeTaken),
        LOCKROOM_FIELD("redbox_Taken", Taken, redBoxTaken),
        LOCKROOM_FIELD("feilen_Taken", Taken, fileTaken),
        LOCKROOM_FIELD("candle_Taken", Taken, candleTaken),
        LOCKROOM_FIELD("dril_Taken", Taken, drillTaken),
        LOCKROOM_FIELD("darkbox_Taken", Taken, darkBoxTaken),
        LOCKROOM_FIELD("light_Taken", Taken, lightTaken),
        LOCKROOM_FIELD("key_Taken", Taken, keyTaken),
        LOCKROOM_FIELD("mkey_Taken", Taken, smallKeyTaken),
        LOCKROOM_FIELD("mkeyfit_Taken", Taken, keyBlankTaken),
        LOCKROOM_FIELD("finalkey_Taken", Taken, finalKeyTaken),
        LOCKROOM_FIELD("jewelbox_Taken", Taken, jewelBoxTaken),
        LOCKROOM_FIELD("pinkball_Taken", Taken, pinkBallTaken),
        LOCKROOM_FIELD("redball_Taken", Taken, redBallTaken),
        LOCKROOM_FIELD("arrowbox_Taken", Taken, arrowBoxTaken),
        LOCKROOM_FIELD("abpaper_Taken", Taken, foldedPaperTaken),
        LOCKROOM_FIELD("yellowball_Taken", Taken, yellowBallTaken),
        LOCKROOM_FIELD("card45_Taken", Taken, card45Taken),
        LOCKROOM_FIELD("pinkbox_Taken", Taken, pinkBoxTaken),
        LOCKROOM_FIELD("silverkey_Taken", Taken, silverKeyTaken),
        LOCKROOM_FIELD("card15_Taken", Taken, card15Taken),
        LOCKROOM_FIELD("icon1_Taken", Taken, icon1Taken),
        LOCKROOM_FIELD("icon2_Taken", Taken, icon2Taken),
        LOCKROOM_FIELD("numberbox_Taken", Taken, numberBoxTaken),
        LOCKROOM_FIELD("mainkey_Taken", Taken, mainKeyTaken),
        LOCKROOM_FIELD("card30_Taken", Taken, card30Taken),
        LOCKROOM_FIELD("paper2469_Taken", Taken, wheelNoteTaken),
        LOCKROOM_FIELD("icon3_Taken", Taken, icon3Taken),
        LOCKROOM_FIELD("screwdriver_hit", Hit, screwdriverUsed),
        LOCKROOM_FIELD("diomand1_hit", Hit, diamond1Placed),
        LOCKROOM_FIELD("diomand2_hit", Hit, diamond2Placed),
        LOCKROOM_FIELD("diomand3_hit", Hit, diamond3Placed),
        LOCKROOM_FIELD("diomand_hit", Hit, allDiamondsPlaced),
        LOCKROOM_FIELD("knife_hit", Hit, knifeUsed),
        LOCKROOM_FIELD("matchbox_hit", Hit, matchboxUsed),
        LOCKROOM_FIELD("key_hit", Hit, keyInKeyBox),
        LOCKROOM_FIELD("cutter_hit", Hit, cutterUsed),
        LOCKROOM_FIELD("light_hit", Hit, lightUsed),
        LOCKROOM_FIELD("mkey_hit", Hit, smallKeyUsed),
        LOCKROOM_FIELD("mkeyfit_hit", Hit, keyBlankUsed),
        LOCKROOM_FIELD("feilen_hit", Hit, fileUsed),
        LOCKROOM_FIELD("finalkey_hit", Hit, finalKeyUsed),
        LOCKROOM_FIELD("pink_hit", Hit, pinkBallPlaced),
        LOCKROOM_FIELD("yellow_hit", Hit, yellowBallPlaced),
        LOCKROOM_FIELD("red_hit", Hit, redBallPlaced),
        LOCKROOM_FIELD("ball_hit", Hit, allBallsPlaced),
        LOCKROOM_FIELD("silverkey_hit", Hit, silverKeyUsed),
        LOCKROOM_FIELD("icon1_hit", Hit, icon1Placed),
        LOCKROOM_FIELD("icon2_hit", Hit, icon2Placed),
        LOCKROOM_FIELD("icon3_hit", Hit, icon3Placed),
        LOCKROOM_FIELD("icon_hit", Hit, allIconsPlaced),
        LOCKROOM_FIELD("card15_hit", Hit, card15Placed),
        LOCKROOM_FIELD("card30_hit", Hit, card30Placed),
        LOCKROOM_FIELD("card45_hit", Hit, card45Placed),
        LOCKROOM_FIELD("mainkey_hit", Hit, mainKeyUsed),
        LOCKROOM_FIELD("matchboxknow", Progress, bowlOpened),
        LOCKROOM_FIELD("diomandknow", Progress, blackBoxOpened),
        LOCKROOM_FIELD("pinkballreach", Progress, blueBoxOpened),
        LOCKROOM_FIELD("boxopen", Progress, redBoxLidOpened),
        LOCKROOM_FIELD("pink", Progress, pinkBoxOpened),
        LOCKROOM_FIELD("jewel", Progress, jewelBoxOpened),
        LOCKROOM_FIELD("abpaperknow", Progress, foldedPaperOpened),
        LOCKROOM_FIELD("gg", Progress, paperUnfolded),
        LOCKROOM_FIELD("candle_hit", Progress, candleRunPlayed),
        LOCKROOM_FIELD("keyfit", Progress, keyBlankOnDrill),
        LOCKROOM_FIELD("mcandlereach", Progress, lightReachedKeyBox),
        LOCKROOM_FIELD("mnkey", Progress, keyBoxUnlocked),
        LOCKROOM_FIELD("mnkey1", Progress, secondLightHandedOut),
        LOCKROOM_FIELD("beroreach", Progress, nicheLit),
        LOCKROOM_FIELD("switchon", Progress, switchPressed),
        LOCKROOM_FIELD("colorknow", Progress, switchClueSeen),
        LOCKROOM_FIELD("necklaceknow", Progress, necklaceClueSeen),
        LOCKROOM_FIELD("arrowknow", Progress, arrowClueSeen),
        LOCKROOM_FIELD("paper2469know", Progress, wheelClueSeen),
        LOCKROOM_FIELD("arrowopen", Progress, arrowLockSolved),
        LOCKROOM_FIELD("arr", Progress, arrowCompartmentOpened),
        LOCKROOM_FIELD("arr_puzz", Progress, slidingGridSolved),
        LOCKROOM_FIELD("arr_puzz1", Progress, gridCompartmentOpened),
        LOCKROOM_FIELD("necklaceopen", Progress, letterLockSolved),
        LOCKROOM_FIELD("number6257", Progress, digitGridSolved),
        LOCKROOM_FIELD("pp", Progress, digitPaperInPlace),
        LOCKROOM_FIELD("coloropen", Progress, colourDialsSolved),
        LOCKROOM_FIELD("dooropen", Progress, cardLockSolved),
        LOCKROOM_FIELD("dio_p", Progress, colourRingSolved),
        LOCKROOM_FIELD("ppp", Progress, keyHolderUncovered),
        LOCKROOM_FIELD("finaldoor", Progress, numberWheelsSolved),
        LOCKROOM_FIELD("f1", Progress, nicheCabinetOpened),
        LOCKROOM_FIELD("door1_open", Cycle, fixture1Opened),
        LOCKROOM_FIELD("door1_close", Cycle, fixture1ClosedAgain),
        LOCKROOM_FIELD("door1_again", Cycle, fixture1Reopened),
        LOCKROOM_FIELD("door2_close", Cycle, fixture2ClosedAgain),
        LOCKROOM_FIELD("door2_again", Cycle, fixture2Reopened),
        LOCKROOM_FIELD("door3_open", Cycle, fixture3Opened),
        LOCKROOM_FIELD("door3_close", Cycle, fixture3ClosedAgain),
        LOCKROOM_FIELD("door3_again", Cycle, fixture3Reopened),
        LOCKROOM_FIELD("door4_open", Cycle, fixture4Opened),
        LOCKROOM_FIELD("door4_close", Cycle, fixture4ClosedAgain),
        LOCKROOM_FIELD("door4_again", Cycle, fixture4Reopened),
        LOCKROOM_FIELD("door5_close", Cycle, fixture5ClosedAgain),
        LOCKROOM_FIELD("door5_again", Cycle, fixture5Reopened),
        LOCKROOM_FIELD("door6_open", Cycle, fixture6Opened),
        LOCKROOM_FIELD("door6_close", Cycle, fixture6ClosedAgain),
        LOCKROOM_FIELD("door6_again", Cycle, fixture6Reopened),
        LOCKROOM_FIELD("door7_open", Cycle, fixture7Opened),
        LOCKROOM_FIELD("door7_close", Cycle, fixture7ClosedAgain),
        LOCKROOM_FIELD("door7_again", Cycle, fixture7Reopened),
        LOCKROOM_FIELD("door8_close", Cycle, fixture8ClosedAgain),
        LOCKROOM_FIELD("door8_again", Cycle, fixture8Reopened),
        LOCKROOM_FIELD("door9_close", Cycle, fixture9ClosedAgain),
        LOCKROOM_FIELD("door9_again", Cycle, fixture9Reopened),
        LOCKROOM_FIELD("door10_open", Cycle, fixture10Opened),
        LOCKROOM_FIELD("door10_close", Cycle, fixture10ClosedAgain),
        LOCKROOM_FIELD("door10_again", Cycle, fixture10Reopened),
        LOCKROOM_FIELD("door11_close", Cycle, fixture11ClosedAgain),
        LOCKROOM_FIELD("door11_again", Cycle, fixture11Reopened),
        LOCKROOM_FIELD("door12_close", Cycle, fixture12ClosedAgain),
        LOCKROOM_FIELD("door12_again", Cycle, fixture12Reopened),
        LOCKROOM_FIELD("door13_close", Cycle, fixture13ClosedAgain),
        LOCKROOM_FIELD("door13_again", Cycle, fixture13Reopened),
        LOCKROOM_FIELD("door14_close", Cycle, fixture14ClosedAgain),
        LOCKROOM_FIELD("door14_again", Cycle, fixture14Reopened),
        LOCKROOM_FIELD("door15_close", Cycle, fixture15ClosedAgain),
        LOCKROOM_FIELD("door15_again", Cycle, fixture15Reopened),
        LOCKROOM_FIELD("two", Guard, redBoxSwapDone),
        LOCKROOM_FIELD("three", Guard, unfoldedPaperAdded),
        LOCKROOM_FIELD("four", Guard, cardHolderAdded),
        LOCKROOM_FIELD("five", Guard, emptiedRedBoxRemoved),
        LOCKROOM_FIELD("seven", Guard, openedArrowBoxAdded),
        LOCKROOM_FIELD("eeee", Guard, emptiedNumberBoxRemoved),
        LOCKROOM_FIELD("splicelight", Guard, lightRemovedForGood),
        LOCKROOM_FIELD("pinkboxgone", Guard, emptiedPinkBoxRemoved),
    };
    // clang-format on
#undef LOCKROOM_FIELD
    // The static vector is const and lives until the program ends, so references to it and
    // pointers to its rows stay valid after the call.
    return all;
}

// Searches the rows in order and compares the whole name with its case, so "bowl_Taken" is found
// but "bowl_taken" and the C++ name "bowlTaken" are not. If two rows shared a name, the first
// would win. An unknown name gives null, which callers must check before using the row.
const GameState::Field* GameState::field(std::string_view name) {
    for (const Field& f : fields()) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

// Assigning a fresh GameState brings each member back to its initializer in the header, for
// example hintStep to -1 rather than 0, so a new member needs no line here. The object stays at
// its address, and references to it remain good.
void GameState::resetForNewGame() {
    // Copied out first, because the assignment below overwrites this member too.
    std::optional<int> keep = returnFrame;
    *this = GameState{};
    returnFrame = keep;
}

namespace {
// Whole values are printed as integers, since a stream with its default six significant digits
// would turn 1234567 into "1.23457e+06". So 3.0 gives "3" and 2.5 goes through the stream as
// "2.5".
std::string numberText(double v) {
    // The 1e15 limit keeps the cast within the range of long long; larger, infinite and NaN values
    // go to the stream.
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    std::ostringstream s;
    s << v;
    return s.str();
}

// True only if the entire text is one decimal integer that fits long long. "12" and "-3" pass;
// "12a" stops before its end, and "", "+5", " 5" and "12.0" fail as well. For "12a" the output
// already holds 12, so it may be used only after a true result.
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
    // One overload for each type the variant can hold. A type added to Member needs an overload
    // here and in the visitor of write, or std::visit does not compile.
    struct Visitor {
        const GameState& s;
        std::string operator()(bool GameState::*m) const { return s.*m ? "true" : "false"; }
        std::string operator()(int32_t GameState::*m) const { return std::to_string(s.*m); }
        std::string operator()(double GameState::*m) const { return numberText(s.*m); }
        std::string operator()(std::string GameState::*m) const { return s.*m; }
        // A member with no value reads as "", which differs from the nullopt of an unknown name.
        std::string operator()(std::optional<int> GameState::*m) const {
            return s.*m ? std::to_string(*(s.*m)) : std::string();
        }
    };
    return std::visit(Visitor{*this}, f->member);
}

// A refused text leaves the field as it was, because each overload checks before it assigns. Only
// the kind of value is checked: a related flag is not updated along with it, so setting
// "diomand1_hit" leaves "diomand_hit" alone.
bool GameState::write(std::string_view name, std::string_view value) {
    const Field* f = field(name);
    if (!f) {
        return false;
    }
    struct Visitor {
        GameState& s;
        std::string_view value;
        bool operator()(bool GameState::*m) const {
            // "1" and "0" are accepted too, though read gives back "true" or "false". Other
            // spellings, such as "True", are refused.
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
            // Parsing into the wider type first lets 3000000000 be read and then refused by the
            // range check, instead of being changed by the cast.
            if (!wholeNumber(value, v) || v < INT32_MIN || v > INT32_MAX) {
                return false;
            }
            s.*m = static_cast<int32_t>(v);
            return true;
        }
        bool operator()(double GameState::*m) const {
            // strtod needs a terminated string, which a string_view does not promise, hence the
            // copy.
            std::string text(value);
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            // For empty text strtod stops where it started, which is also the end, so without the
            // first test "" would be stored as 0. The second test refuses "abc" and "1.5x", where
            // the parse stops early.
            if (text.empty() || end != text.c_str() + text.size()) {
                return false;
            }
            s.*m = v;
            return true;
        }
        // Any text is accepted and kept as written, including the empty one, so "05" stays "05".
        bool operator()(std::string GameState::*m) const {
            s.*m = std::string(value);
            return true;
        }
        bool operator()(std::optional<int> GameState::*m) const {
            // Empty text clears the value, the counterpart of read giving "" for none, so what
            // read returns can be written back.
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
