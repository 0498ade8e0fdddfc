// Every control a player taps, on every screen, view and panel the shots walk through, is at
// least a fingertip wide and high on the 800 x 480 design, a finger reaches a fingertip's
// square of it, and no two controls share any of the screen but where one lies wholly on
// top of another.
#include "support/game_fixture.h"

#include "app/shot_list.h"
#include "app/tap_targets.h"
#include "platform/find.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using lockroom_test::GameTest;

namespace {

constexpr double kFingertip = 44;
// The grid the stage is probed on; a square a finger reaches is found to within one step.
constexpr double kStep = 2;
// Bounds carried through a clip's scale come out a hair off.
constexpr double kRounding = 0.01;

engine::Rect onStage(engine::Rect r, const engine::Stage& stage) {
    double x0 = std::max(0.0, r.x), y0 = std::max(0.0, r.y);
    double x1 = std::min(stage.stageWidth(), r.right());
    double y1 = std::min(stage.stageHeight(), r.bottom());
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

std::string size(const engine::Rect& r) {
    std::ostringstream s;
    s << r.w << " x " << r.h << " at " << r.x << "," << r.y;
    return s.str();
}

// What is wrong with the controls on the stage now, a line each.
std::string faultsOf(const engine::Stage& stage) {
    std::ostringstream out;
    std::vector<app::TapTarget> targets = app::tapTargets(stage, kStep);
    std::vector<engine::Rect> areas;
    for (const app::TapTarget& t : targets) {
        const std::string name = engine::pathOf(*t.object, nullptr);
        std::optional<engine::Rect> b = t.object->bounds(nullptr);
        areas.push_back(onStage(b ? *b : t.reached, stage));
        const engine::Rect& area = areas.back();
        if (area.w < kFingertip - kRounding || area.h < kFingertip - kRounding) {
            out << "  " << name << " is " << size(area) << "\n";
        } else if (t.largestSquare.w < kFingertip - kStep) {
            out << "  " << name << " is reached in a square of " << t.largestSquare.w
                << " at most\n";
        }
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        for (size_t j = i + 1; j < targets.size(); ++j) {
            const engine::Rect &a = areas[i], &b = areas[j];
            double w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
            double h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
            // A control lying wholly on top of a larger one, as the things in an open
            // cupboard lie on the cupboard's tap that closes it, is reached whole; the larger
            // one around it is checked to be reached too.
            bool nested = (w >= a.w - kRounding && h >= a.h - kRounding) ||
                          (w >= b.w - kRounding && h >= b.h - kRounding);
            if (w > kRounding && h > kRounding && !nested) {
                out << "  " << engine::pathOf(*targets[i].object, nullptr) << " and "
                    << engine::pathOf(*targets[j].object, nullptr) << " share " << w << " x " << h
                    << "\n";
            }
        }
    }
    return out.str();
}

class TapTargetSize : public GameTest {};

TEST_F(TapTargetSize, EveryControlOnEveryScreenViewAndPanelIsAFingertipAndStandsAlone) {
    app::Shooter walk(h, *game, {}, {}, [this](const std::string&) { return faultsOf(h.stage()); });
    for (const app::ShotSet& set : app::shotSets()) {
        set.take(walk);
    }
    EXPECT_EQ(walk.failures(), 0) << "the moments above have controls that are too small or share "
                                     "the screen (lockroom-shots names the moment and the fault)";
}

// What the shots leave out, as it comes from outside: the rating prompt, the walkthrough
// panel with its video, and the catalogue with ten games shown.
TEST_F(TapTargetSize, ThePanelsThatComeFromTheNetworkAndTheVideoAreFingertipsToo) {
    std::string faults;
    auto look = [&](const std::string& moment) {
        h.advance(600);
        if (std::string f = faultsOf(h.stage()); !f.empty()) {
            faults += moment + ":\n" + f;
        }
    };
    game->settings().set(shell::Settings::kVideoId, "walkthrough");
    h.http().answer(game->settings().probeAddress(), {true, 200, "", ""});
    h.advance(40);
    for (int launch = 0; launch < 2; ++launch) {
        ASSERT_TRUE(h.key(engine::Key::Back));
        if (!game->ratingPrompt()->showing()) {
            LR_TAP("gameAll.exitBg.conBtn");
        }
    }
    ASSERT_TRUE(game->ratingPrompt()->showing());
    look("the rating prompt");
    ASSERT_TRUE(h.key(engine::Key::Back));
    if (shown("gameAll.exitBg")) {
        look("the exit dialog over the title");
        LR_TAP("gameAll.exitBg.conBtn");
    }

    enterGame();
    h.video().emit(engine::VideoEvent::Initialised);
    h.video().emit(engine::VideoEvent::Ready);
    LR_TAP("gameAll.games.speedControl.helpBut");
    LR_TAP("gameAll.games.HelpMc.hintBtn");
    look("the help menu with a hint");
    LR_TAP("gameAll.games.HelpMc.wthrwMc");
    look("the walkthrough panel");
    LR_TAP("gameAll.games.wthrough1.wclsBtn");

    LR_TAP("gameAll.games.speedControl.helpBut");
    LR_TAP("gameAll.games.HelpMc.mgame");
    h.advance(300);
    LR_TAP("gameAll.games.catMc.it1");
    std::string feed = "<?xml version=\"1.0\"?><games><Escape_Game>";
    for (int g = 1; g <= 12; ++g) {
        std::string id = std::to_string(g);
        feed += "<data><game_name>A game with a long name " + id +
                "</game_name><icon>http://icons.example/" + id +
                ".png</icon><goole_play_link>https://store.example/" + id +
                "</goole_play_link><id>" + id + "</id></data>";
    }
    feed += "</Escape_Game></games>";
    for (const auto& r : h.http().requests()) {
        if (!r->answered && !r->image) {
            h.http().answer(r->url, {true, 200, feed, ""});
        }
    }
    for (int round = 0; round < 12; ++round) {
        h.advance(100);
        for (const auto& r : h.http().requests()) {
            if (!r->answered && r->image) {
                engine::ImageResult icon;
                icon.ok = true;
                icon.image = std::make_shared<engine::Image>(engine::Image{60, 60, nullptr});
                h.http().answerImage(r->url, icon);
            }
        }
    }
    look("the catalogue with its games");
    EXPECT_EQ(faults, "") << "controls too small or sharing the screen";
}

} // namespace
