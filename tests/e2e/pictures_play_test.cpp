// Plays of what the room's pictures show a player: a taken object leaves nothing of itself
// behind, and a panel over another shows one close button.
#include "support/game_fixture.h"

#include "app/driver.h"
#include "assets/asset_paths.h"
#include "platform/sdl/screenshot.h"
#include "room/room_data.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

using lockroom_test::GameTest;

namespace {

class PicturesPlay : public GameTest {
protected:
    void play(const std::string& script) {
        std::ostringstream out;
        app::Driver driver(h, out, {});
        std::istringstream in(script);
        ASSERT_EQ(driver.run(in), 0) << out.str();
    }
    // The screen as a player sees it now.
    void draw() { canvas.draw(h.stage()); }
    // Whether two points of the screen show the same colour, give or take a shade.
    ::testing::AssertionResult sameColour(engine::Point a, engine::Point b) {
        uint32_t pa = canvas.pixel(int(a.x), int(a.y)), pb = canvas.pixel(int(b.x), int(b.y));
        for (int shift : {16, 8, 0}) {
            if (std::abs(int((pa >> shift) & 0xFF) - int((pb >> shift) & 0xFF)) > 4) {
                return ::testing::AssertionFailure()
                       << std::hex << "(" << a.x << ", " << a.y << ") is " << pa << " but (" << b.x
                       << ", " << b.y << ") is " << pb;
            }
        }
        return ::testing::AssertionSuccess();
    }

    engine::sdl::OffscreenCanvas canvas{800, 480, assets::assetPaths().art};
};

const room::HingedFixture& fixture(int n) {
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        if (f.number == n) {
            return f;
        }
    }
    throw std::runtime_error("no fixture " + std::to_string(n));
}

// A point of a fixture's close-up where its twin on the wall shows it.
engine::Point onTheWall(const room::HingedFixture& f, engine::Point p) {
    return {f.twinDoorway.x + (p.x - f.doorway.x) * f.twinDoorway.w / f.doorway.w,
            f.twinDoorway.y + (p.y - f.doorway.y) * f.twinDoorway.h / f.doorway.h};
}

// The blue gem lies on the shelf of the cupboard beside the door. Once taken, the shelf where
// it lay looks as the rest of the shelf does, up close and on the wall: no shadow stays.
TEST_F(PicturesPlay, TheBlueGemTakenFromTheCupboardLeavesNoShadowOnItsShelf) {
    const room::HingedFixture& cupboard = fixture(1);
    // Just under the gem's middle, where it rests on the shelf, and the same shelf further left.
    engine::Point underGem{cupboard.contentAt.x,
                           cupboard.contentAt.y + 0.38 * cupboard.contentSize};
    engine::Point shelf{cupboard.doorway.x + 0.2 * cupboard.doorway.w, underGem.y};
    play(R"(tap gameAll.playbtn
tap gameAll.skipbtn
tap gameAll.games.m2
expect gameAll.games label f10
tap gameAll.games.door.d1open
wait 1000
tap gameAll.games.door.diomand2
wait until gameAll.games.speedControl.Diomand2 visible
wait 500
expect gameAll.games.door.diomand2 hidden
)");
    draw();
    EXPECT_TRUE(sameColour(underGem, shelf)) << "in the cupboard's close-up";
    play(R"(tap gameAll.games.downbtn
expect gameAll.games label main
expect gameAll.games.twin1 label a3
expect gameAll.games.twin1.diomand2 hidden
)");
    draw();
    EXPECT_TRUE(sameColour(onTheWall(cupboard, underGem), onTheWall(cupboard, shelf)))
        << "on the wall by the door";
}

// The sound panel opens over the help menu, which stays up below it: one close button shows,
// and a tap on it closes the sound panel and leaves the menu.
TEST_F(PicturesPlay, TheSoundPanelOverTheHelpMenuShowsOneCloseButton) {
    play(R"(tap gameAll.playbtn
tap gameAll.skipbtn
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.musicMc
expect gameAll.soundMc visible
expect gameAll.games.HelpMc visible
)");
    // The screen is the same with the menu's close button taken away: the panel hides it.
    draw();
    SDL_Surface* seen = SDL_DuplicateSurface(canvas.surface());
    ASSERT_NE(seen, nullptr);
    engine::DisplayObject* menuClose = h.find("gameAll.games.HelpMc.clsBtn");
    ASSERT_NE(menuClose, nullptr);
    menuClose->setVisible(false);
    draw();
    menuClose->setVisible(true);
    // The two buttons' soft rims blend a shade differently over each other than over the dim;
    // a button that shows changes far more than that.
    int seenPixels = 0;
    for (int y = 0; y < seen->h; ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(seen->pixels) + y * seen->pitch);
        const auto* b = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(canvas.surface()->pixels) + y * canvas.surface()->pitch);
        for (int x = 0; x < seen->w; ++x) {
            for (int shift : {16, 8, 0}) {
                if (std::abs(int((a[x] >> shift) & 0xFF) - int((b[x] >> shift) & 0xFF)) > 24) {
                    ++seenPixels;
                    break;
                }
            }
        }
    }
    SDL_FreeSurface(seen);
    EXPECT_EQ(seenPixels, 0) << "pixels of the screen where the help menu's close button shows";
    // One close button takes a tap: the panel's; the menu's lies under it.
    EXPECT_EQ(h.blockedReason("gameAll.soundMc.cls"), "");
    EXPECT_NE(h.blockedReason("gameAll.games.HelpMc.clsBtn"), "")
        << "the help menu's close button can be tapped through the sound panel";
    play(R"(tap gameAll.soundMc.cls
expect gameAll.soundMc hidden
expect gameAll.games.HelpMc visible
tap gameAll.games.HelpMc.clsBtn
expect gameAll.games.HelpMc hidden
)");
}

} // namespace
