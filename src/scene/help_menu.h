#pragma once

#include <string>
#include <string_view>

namespace services {
class CatalogueControl;
class WalkthroughControl;
} // namespace services

namespace engine {
class DisplayObject;
}

namespace scene {

class SceneClip;

// The help menu of the bar and the panels it opens: the instructions, the sound panel,
// the walkthrough video and the more-games catalogue. Each holds the game paused under
// its own reason while it is open.
class HelpMenu {
public:
    static constexpr const char* kHelpButton = "helpBut"; // in the bar; the scene's own hides
    static constexpr const char* kMenu = "HelpMc";
    static constexpr const char* kClose = "clsBtn";
    static constexpr const char* kMoreGames = "mgame";
    static constexpr const char* kWalkthrough = "wthrwMc";
    static constexpr const char* kSound = "musicMc";
    static constexpr const char* kInstructions = "instMc";
    static constexpr const char* kHint = "hintBtn";
    static constexpr const char* kHintText = "hintTxt";
    // The panels, children of the scene. The instructions panel has the name of the menu's
    // button that opens it.
    static constexpr const char* kInstructionsPanel = "instMc";
    static constexpr const char* kWalkthroughPanel = "wthrough1";
    static constexpr const char* kWalkthroughClose = "wclsBtn";
    static constexpr const char* kChooser = "catMc";
    static constexpr const char* kChooserClose = "closeBtn";
    static constexpr const char* kCategory = "it"; // it1 .. it4
    static constexpr int kCategories = 4;
    static constexpr const char* kCatalogue = "moreMc";
    static constexpr const char* kVideoLoader = "vidLoader";

    explicit HelpMenu(SceneClip& scene) : scene_(scene) {}

    // At the start of a game: every panel hidden or put away, the chooser's buttons armed.
    void setUp();
    // What the menu's buttons do.
    void open();
    void close();
    void openSoundPanel();
    void openInstructions();
    void openWalkthrough();
    void openChooser();
    void closeChooser();
    void chooseCategory(const std::string& category);
    void closeCatalogue();
    // The next hint for the step the player stands at: where to look, then what to notice,
    // then what to do.
    void showHint();
    // Closes the walkthrough panel; false when it was not open.
    bool closeWalkthrough();
    // The game ends with a panel perhaps still open: all of them close, so that their pause
    // does not carry over into the next game.
    void closeEverything();

private:
    void detachMenu();
    void putPanelsAway();
    void setHintText(std::string_view text);
    services::WalkthroughControl* walkthrough() const;
    services::CatalogueControl* catalogue() const;

    SceneClip& scene_;
};

} // namespace scene
