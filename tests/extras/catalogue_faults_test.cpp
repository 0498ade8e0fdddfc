#include "support/fault_server.h"
#include "support/game_fixture.h"

#include "extras/catalogue_panel.h"
#include "platform/leaves.h"
#include "platform/sdl/http.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using lockroom_test::FaultServer;
using lockroom_test::FrameWatch;

// A small real picture, as the catalogue server sends its icons.
std::string pngBytes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    auto file = std::filesystem::temp_directory_path() /
                ("lockroom_icon_" + std::to_string(::getpid()) + ".png");
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    std::stringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

// Twelve games in every category; game k's icon comes from icon(k).
std::string feedOf(const std::function<std::string(int)>& icon) {
    std::string xml = "<games>";
    for (const char* c : {"Escape_Game", "Dress_up_Game", "Kissing_Game", "Hidden_Objects"}) {
        xml += std::string("<") + c + ">";
        for (int k = 1; k <= 12; ++k) {
            xml += "<data><game_name>" + std::string(c) + " " + std::to_string(k) +
                   "</game_name><icon>" + icon(k) +
                   "</icon><goole_play_link>https://store.invalid/" + std::to_string(k) +
                   "</goole_play_link><id>" + std::to_string(k) + "</id></data>";
        }
        xml += std::string("</") + c + ">";
    }
    return xml + "</games>";
}

// The catalogue of a game in progress, over a real HTTP server on this machine.
class CatalogueFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listening());
        png = pngBytes();
        ASSERT_FALSE(png.empty());
        server.body = [this](const std::string& path) {
            return path.ends_with(".png") ? png : feed;
        };
    }
    void TearDown() override {
        // The client first: the server waits for the connections it keeps open.
        game.reset();
        harness.reset();
        http.reset();
    }

    // Into the game, the help menu and the chooser, with the catalogue on `server`.
    void start(const std::string& catalogueServer) {
        shell::Settings settings;
        settings.set(shell::Settings::kCatalogueServer, catalogueServer);
        // The probe goes nowhere slow: only the catalogue's loads are watched.
        settings.set(shell::Settings::kProbeServer, FaultServer::refusedUrl());
        // A short time limit, so that the slow answers fail within the test.
        http = std::make_unique<engine::sdl::CurlHttp>(
            engine::sdl::HttpLimits{std::chrono::milliseconds(1200)});
        engine::Ports ports;
        ports.http = http.get();
        harness = std::make_unique<engine::testkit::Harness>(ports, 800, 480);
        game =
            std::make_unique<shell::Game>(harness->stage(), lockroom_test::gameLibrary(), settings);
        settle();
        tap("gameAll.playbtn");
        tap("gameAll.skipbtn");
        harness->advance(100);
        tap("gameAll.games.speedControl.helpBut");
        tap("gameAll.games.HelpMc.mgame");
        harness->advance(500);
        // The games in feed order, so that a test knows which icon comes when.
        panel()->random = [] { return 1e-9; };
    }
    void tap(const std::string& path) {
        auto r = harness->tap(path);
        ASSERT_TRUE(r.ok) << r.message;
    }
    // Settled once nothing has been loading for some frames in a row: a load that a frame
    // starts (a tab's icons, the chain's next icon) follows a frame where none was pending.
    void settle() {
        int quietFrames = 0;
        ASSERT_TRUE(watch.run(
            *harness,
            [&] {
                quietFrames = http->pending() == 0 ? quietFrames + 1 : 0;
                return quietFrames >= 10;
            },
            8000))
            << "the loads never settled";
        harness->advance(100);
    }
    extras::CataloguePanel* panel() {
        return harness->findAs<extras::CataloguePanel>("gameAll.games.moreMc");
    }
    int iconsShown() {
        int n = 0;
        for (int k = 1; k <= extras::CataloguePanel::kShown; ++k) {
            for (engine::DisplayObject* o :
                 engine::findAll(*panel(), "refMc" + std::to_string(k) + ".**")) {
                n += dynamic_cast<engine::Bitmap*>(o) != nullptr;
            }
        }
        return n;
    }
    size_t titles() { return panel()->child("nameCont")->numChildren(); }
    bool loadingShown() { return panel()->child("loadingMc")->visible(); }
    // Closing the catalogue, the chooser and the help menu leads back to a running game.
    void expectThePlayGoesOn() {
        tap("gameAll.games.moreMc.closeBtn");
        tap("gameAll.games.catMc.closeBtn");
        tap("gameAll.games.HelpMc.clsBtn");
        auto* shell = harness->findAs<shell::GameShell>("gameAll");
        EXPECT_FALSE(shell->pause().playPaused());
        int32_t before = game->state().secondsPlayed;
        harness->advance(2100);
        EXPECT_GT(game->state().secondsPlayed, before) << "the clock counts again";
        EXPECT_LT(watch.longest, lockroom_test::kHeldUpFrame) << "a frame was held up";
    }

    FaultServer server;
    std::string png;
    std::string feed;
    FrameWatch watch;
    std::unique_ptr<engine::sdl::CurlHttp> http;
    std::unique_ptr<engine::testkit::Harness> harness;
    std::unique_ptr<shell::Game> game;
};

class FeedFaults : public CatalogueFaults, public ::testing::WithParamInterface<const char*> {};

TEST_P(FeedFaults, SayThatTheGamesCouldNotBeLoadedAndShowNone) {
    std::string fault = GetParam();
    feed = feedOf(
        [&](int k) { return server.url(FaultServer::kOk) + "/" + std::to_string(k) + ".png"; });
    start(fault == "refused" ? FaultServer::refusedUrl() : server.url(fault));
    tap("gameAll.games.catMc.it1");
    settle();
    harness->advance(100);
    EXPECT_FALSE(loadingShown()) << "no loading for ever";
    EXPECT_TRUE(panel()->child("failMc")->visible()) << "the panel says the games did not come";
    EXPECT_EQ(iconsShown(), 0);
    EXPECT_EQ(titles(), 0u);
    EXPECT_EQ(server.hits(FaultServer::kOk), 0) << "no icon was asked for";
    expectThePlayGoesOn();
}

INSTANTIATE_TEST_SUITE_P(Faults, FeedFaults,
                         ::testing::Values("refused", FaultServer::kNever, FaultServer::kDrip,
                                           FaultServer::kNotFound, FaultServer::kServerError,
                                           FaultServer::kRedirectLoop, FaultServer::kMalformed,
                                           FaultServer::kHuge, FaultServer::kText,
                                           FaultServer::kTruncated),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return std::isdigit(static_cast<unsigned char>(name[0]))
                                        ? "http" + name
                                        : name;
                         });

class IconFaults : public CatalogueFaults, public ::testing::WithParamInterface<const char*> {};

// The seventh icon goes wrong: the six before it show with their titles and the loading
// sign has gone after the fifth; the chain stops there.
TEST_P(IconFaults, StopTheChainAtTheIconThatFailed) {
    std::string fault = GetParam();
    feed = feedOf([&](int k) {
        std::string at = k == 7
                             ? (fault == "refused" ? FaultServer::refusedUrl() : server.url(fault))
                             : server.url(FaultServer::kOk);
        return at + "/" + std::to_string(k) + ".png";
    });
    start(server.url(FaultServer::kOk));
    tap("gameAll.games.catMc.it2");
    settle();
    EXPECT_EQ(iconsShown(), 6);
    EXPECT_EQ(titles(), 6u);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(server.hits(FaultServer::kOk), 1 + 6) << "the feed and six icons, no more";
    expectThePlayGoesOn();
}

INSTANTIATE_TEST_SUITE_P(Faults, IconFaults,
                         ::testing::Values("refused", FaultServer::kNever, FaultServer::kDrip,
                                           FaultServer::kNotFound, FaultServer::kServerError,
                                           FaultServer::kRedirectLoop, FaultServer::kHuge,
                                           FaultServer::kText, FaultServer::kTruncated),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return std::isdigit(static_cast<unsigned char>(name[0]))
                                        ? "http" + name
                                        : name;
                         });

TEST_F(CatalogueFaults, AGoodFeedFillsAllTenPlaces) {
    feed = feedOf(
        [&](int k) { return server.url(FaultServer::kOk) + "/" + std::to_string(k) + ".png"; });
    start(server.url(FaultServer::kOk));
    tap("gameAll.games.catMc.it1");
    settle();
    EXPECT_EQ(iconsShown(), 10);
    EXPECT_EQ(titles(), 10u);
    EXPECT_FALSE(loadingShown());
    expectThePlayGoesOn();
}

// A feed that comes after its panel was closed fills nothing: the next category shows its
// own ten games, each place with one icon.
TEST_F(CatalogueFaults, AFeedThatArrivesAfterThePanelClosedChangesNothing) {
    server.lateBy = std::chrono::milliseconds(600);
    feed = feedOf(
        [&](int k) { return server.url(FaultServer::kOk) + "/" + std::to_string(k) + ".png"; });
    start(server.url(FaultServer::kLate));
    tap("gameAll.games.catMc.it1");
    harness->advance(100);
    tap("gameAll.games.moreMc.closeBtn");
    tap("gameAll.games.catMc.it4");
    settle();
    EXPECT_EQ(server.hits(FaultServer::kLate), 2) << "both feeds were asked for";
    EXPECT_EQ(iconsShown(), 10);
    for (int k = 1; k <= extras::CataloguePanel::kShown; ++k) {
        EXPECT_EQ(panel()->child("refMc" + std::to_string(k))->numChildren(), 1u) << "place " << k;
    }
    std::vector<std::string> names;
    for (auto& label : panel()->child("nameCont")->children()) {
        if (auto* t = dynamic_cast<engine::TextField*>(label->child("imgTxt"))) {
            names.push_back(t->text());
        }
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_THAT(names, ::testing::Each(::testing::StartsWith("Hidden_Objects ")));
}

// A small file that unpacks to a picture of 20000 x 20000 pixels: decoding it whole would
// hold the frame up for seconds and take gigabytes. (One-bit grey, every row zero.)
TEST_F(CatalogueFaults, AnIconThatUnpacksToAHugePictureHoldsNoFrameUp) {
    std::stringstream bytes;
    bytes << std::ifstream(std::string(LOCKROOM_EXTRAS_FIXTURES) + "/huge_icon.png",
                           std::ios::binary)
                 .rdbuf();
    const std::string huge = bytes.str();
    ASSERT_GT(huge.size(), 1000u);
    server.body = [&](const std::string& path) {
        return path.ends_with("1.png") && !path.ends_with("11.png") ? huge
               : path.ends_with(".png")                             ? png
                                                                    : feed;
    };
    feed = feedOf(
        [&](int k) { return server.url(FaultServer::kOk) + "/" + std::to_string(k) + ".png"; });
    start(server.url(FaultServer::kOk));
    tap("gameAll.games.catMc.it1");
    settle();
    EXPECT_LT(watch.longest, lockroom_test::kHeldUpFrame) << "a frame was held up";
    for (engine::DisplayObject* o : engine::findAll(*panel(), "**")) {
        if (auto* b = dynamic_cast<engine::Bitmap*>(o)) {
            EXPECT_LE(b->bounds(nullptr)->w, 800) << "no icon wider than the screen";
        }
    }
    expectThePlayGoesOn();
}

} // namespace
