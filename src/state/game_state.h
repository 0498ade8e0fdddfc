#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace state {

// Everything the game remembers about the game in progress: what was picked up, used,
// opened, seen and solved, and the values of the running game. Every clip reads it when it
// is shown and rebuilds its look from it; nothing keeps state of its own between showings.
// One game owns one; nothing is saved between runs.
struct GameState {
    // The running game.
    int32_t secondsPlayed = 0;      // counted by the clock while the game is not paused
    bool draggingItem = false;      // an item of the bar follows the finger
    std::optional<int> returnFrame; // the scene frame an inspection view returns to
    // The completion record, written when the exit door opens.
    bool gameCompleted = false;
    std::string finishMinutes;
    std::string finishSeconds;
    double finishMilliseconds = 0;
    int32_t cardLockCorrectPresses = 0;
    // The hints of the help menu: the step the last hint was for, how many of its levels
    // were shown, and how many hints were shown in this game.
    int32_t hintStep = -1;
    int32_t hintLevel = 0;
    int32_t hintsUsed = 0;

    // Picked up: set as the pickup starts.
    bool bowlTaken = false;
    bool matchboxTaken = false;
    bool pencilHolderTaken = false;
    bool screwdriverTaken = false;
    bool blackBoxTaken = false;
    bool diamond1Taken = false;
    bool diamond2Taken = false;
    bool diamond3Taken = false;
    bool cutterTaken = false;
    bool knifeTaken = false;
    bool redBoxTaken = false;
    bool fileTaken = false;
    bool candleTaken = false;
    bool drillTaken = false;
    bool darkBoxTaken = false;
    bool lightTaken = false;
    bool keyTaken = false;
    bool smallKeyTaken = false;
    bool keyBlankTaken = false;
    bool finalKeyTaken = false;
    bool jewelBoxTaken = false;
    bool pinkBallTaken = false;
    bool redBallTaken = false;
    bool arrowBoxTaken = false;
    bool foldedPaperTaken = false;
    bool yellowBallTaken = false;
    bool card45Taken = false;
    bool pinkBoxTaken = false;
    bool silverKeyTaken = false;
    bool card15Taken = false;
    bool icon1Taken = false;
    bool icon2Taken = false;
    bool numberBoxTaken = false;
    bool mainKeyTaken = false;
    bool card30Taken = false;
    bool wheelNoteTaken = false;
    bool icon3Taken = false;
    // Used on their targets.
    bool screwdriverUsed = false;
    bool diamond1Placed = false;
    bool diamond2Placed = false;
    bool diamond3Placed = false;
    bool allDiamondsPlaced = false;
    bool knifeUsed = false;
    bool matchboxUsed = false;
    bool keyInKeyBox = false;
    bool cutterUsed = false;
    bool lightUsed = false;
    bool smallKeyUsed = false;
    bool keyBlankUsed = false;
    bool fileUsed = false;
    bool finalKeyUsed = false;
    bool pinkBallPlaced = false;
    bool yellowBallPlaced = false;
    bool redBallPlaced = false;
    bool allBallsPlaced = false;
    bool silverKeyUsed = false;
    bool icon1Placed = false;
    bool icon2Placed = false;
    bool icon3Placed = false;
    bool allIconsPlaced = false;
    bool card15Placed = false;
    bool card30Placed = false;
    bool card45Placed = false;
    bool mainKeyUsed = false;
    // Progress: containers and runs that have played, clues seen, locks solved.
    bool bowlOpened = false;
    bool blackBoxOpened = false;
    bool blueBoxOpened = false;
    bool redBoxLidOpened = false;
    bool pinkBoxOpened = false;
    bool jewelBoxOpened = false;
    bool foldedPaperOpened = false;
    bool paperUnfolded = false;
    bool candleRunPlayed = false;
    bool keyBlankOnDrill = false;
    bool lightReachedKeyBox = false;
    bool keyBoxUnlocked = false;
    bool secondLightHandedOut = false;
    bool nicheLit = false;
    bool switchPressed = false;
    bool switchClueSeen = false;
    bool necklaceClueSeen = false;
    bool arrowClueSeen = false;
    bool wheelClueSeen = false;
    bool arrowLockSolved = false;
    bool arrowCompartmentOpened = false;
    bool slidingGridSolved = false;
    bool gridCompartmentOpened = false;
    bool letterLockSolved = false;
    bool digitGridSolved = false;
    bool digitPaperInPlace = false;
    bool colourDialsSolved = false;
    bool cardLockSolved = false;
    bool colourRingSolved = false;
    bool keyHolderUncovered = false;
    bool numberWheelsSolved = false;
    bool nicheCabinetOpened = false;
    // The open, closed-again and reopened states of the hinged fixtures.
    bool fixture1Opened = false;
    bool fixture1ClosedAgain = false;
    bool fixture1Reopened = false;
    bool fixture2ClosedAgain = false;
    bool fixture2Reopened = false;
    bool fixture3Opened = false;
    bool fixture3ClosedAgain = false;
    bool fixture3Reopened = false;
    bool fixture4Opened = false;
    bool fixture4ClosedAgain = false;
    bool fixture4Reopened = false;
    bool fixture5ClosedAgain = false;
    bool fixture5Reopened = false;
    bool fixture6Opened = false;
    bool fixture6ClosedAgain = false;
    bool fixture6Reopened = false;
    bool fixture7Opened = false;
    bool fixture7ClosedAgain = false;
    bool fixture7Reopened = false;
    bool fixture8ClosedAgain = false;
    bool fixture8Reopened = false;
    bool fixture9ClosedAgain = false;
    bool fixture9Reopened = false;
    bool fixture10Opened = false;
    bool fixture10ClosedAgain = false;
    bool fixture10Reopened = false;
    bool fixture11ClosedAgain = false;
    bool fixture11Reopened = false;
    bool fixture12ClosedAgain = false;
    bool fixture12Reopened = false;
    bool fixture13ClosedAgain = false;
    bool fixture13Reopened = false;
    bool fixture14ClosedAgain = false;
    bool fixture14Reopened = false;
    bool fixture15ClosedAgain = false;
    bool fixture15Reopened = false;
    // Once-only guards of changes to the bar.
    bool redBoxSwapDone = false;
    bool unfoldedPaperAdded = false;
    bool cardHolderAdded = false;
    bool emptiedRedBoxRemoved = false;
    bool openedArrowBoxAdded = false;
    bool emptiedNumberBoxRemoved = false;
    bool lightRemovedForGood = false;
    bool emptiedPinkBoxRemoved = false;

    // Back to the defaults for a new game. Only the frame to return to stays: it is set
    // again before it is ever read.
    void resetForNewGame();

    // Reading and writing by the registry's text names ("bowl_Taken"), for scripts.
    enum class Group { Run, Completion, Taken, Hit, Progress, Cycle, Guard };
    using Member = std::variant<bool GameState::*, int32_t GameState::*, double GameState::*,
                                std::string GameState::*, std::optional<int> GameState::*>;
    struct Field {
        std::string_view name; // as the rules and the scripts name it
        Group group;
        Member member;
        std::string_view memberName; // the C++ field's own name, for docs/names.md
    };
    static const std::vector<Field>& fields();
    static const Field* field(std::string_view name);
    // The value as text ("true", "12", "" for no value), or nullopt for an unknown name.
    std::optional<std::string> read(std::string_view name) const;
    // Sets a field from text; false for an unknown name or a value of the wrong kind.
    bool write(std::string_view name, std::string_view value);
};

// A flag of the game, as rows name it.
using Flag = bool GameState::*;

} // namespace state
