/*
 * Drives the whole game against a CatalogueServer and checks what the catalogue panel shows: a
 * feed fetched on each choice, then icons loaded one after another into ten places. The fixture's
 * start leaves the category chooser open; a test then scripts the server, calls choose(), lets the
 * loads run with settle() and reads back titles, icons and signs. Holding answers on the server
 * lets the later tests fix the order in which a reply, a close and a new choice happen.
 */
#include "catalogue_server.h"
#include "support/game_fixture.h"

#include "extras/catalogue_panel.h"
#include "platform/leaves.h"
#include "platform/sdl/http.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>

namespace {

using extras::CataloguePanel;
using lockroom_test::CatalogueServer;

// numbers(101, 5) gives 101 to 105.
std::vector<int> numbers(int from, int count) {
    std::vector<int> out(static_cast<size_t>(count));
    std::iota(out.begin(), out.end(), from);
    return out;
}

// The game, in the room with the category chooser up, talking to a local catalogue server.
class Catalogue : public ::testing::Test {
protected:
    // Takes a player's way from the title through the help menu to the chooser. The server's
    // address goes into the settings before the game is built with them.
    void SetUp() override {
        shell::Settings settings;
        settings.set(shell::Settings::kCatalogueServer, server.url());
        http.emplace();
        engine::Ports ports;
        ports.http = &*http;
        harness.emplace(ports, 800, 480);
        game =
            std::make_unique<shell::Game>(harness->stage(), lockroom_test::gameLibrary(), settings);
        harness->advance(100);
        for (const char* path : {"gameAll.playbtn", "gameAll.skipbtn"}) {
            ASSERT_TRUE(harness->tap(path)) << path;
        }
        harness->advance(100);
        ASSERT_TRUE(harness->tap("gameAll.games.speedControl.helpBut"));
        ASSERT_TRUE(harness->tap("gameAll.games.HelpMc.mgame"));
        harness->advance(150);
    }
    void TearDown() override {
        // The ports hold a plain pointer to http and the game stands on the harness's stage, so
        // each goes before what it uses.
        game.reset();
        harness.reset();
        // The client before the server, which waits for the connections it keeps open.
        http.reset();
    }

    void choose(int category) {
        ASSERT_TRUE(harness->tap("gameAll.games.catMc.it" + std::to_string(category)));
    }
    void close() { ASSERT_TRUE(harness->tap("gameAll.games.moreMc.closeBtn")); }
    // Runs the game in real time until no load is under way, the feed's short delay included.
    void settle() {
        // A count of zero may be the gap between two loads. Advancing by 20 lets the next one
        // start, and if it does, another of the 50 rounds waits for it.
        for (int round = 0; round < 50; ++round) {
            harness->runRealTime([this] { return http->pending() == 0; }, 10000);
            harness->advance(20);
            if (http->pending() == 0) {
                return;
            }
        }
        FAIL() << "loads still under way";
    }
    engine::DisplayObject* place(int k) {
        return harness->find("gameAll.games.moreMc.refMc" + std::to_string(k));
    }
    // Counts through the whole subtree, o included, so it does not matter how deep below the place
    // a bitmap sits.
    int bitmapsIn(engine::DisplayObject* o) {
        int n = dynamic_cast<engine::Bitmap*>(o) ? 1 : 0;
        for (auto& c : o->children()) {
            n += bitmapsIn(c.get());
        }
        return n;
    }
    int icons() {
        int n = 0;
        for (int k = 1; k <= CataloguePanel::kShown; ++k) {
            n += bitmapsIn(place(k));
        }
        return n;
    }
    // The games shown, place by place, as their titles say; 0 for a place with no title.
    std::vector<int> shownGames() {
        std::vector<int> out;
        for (int k = 1; k <= CataloguePanel::kShown; ++k) {
            auto* title = harness->findAs<engine::TextField>("gameAll.games.moreMc.nameCont.title" +
                                                             std::to_string(k) + ".imgTxt");
            // Titles read "Game N" as feedOf writes them, so cutting five characters from "Game
            // 41" leaves 41.
            out.push_back(title ? std::stoi(title->text().substr(5)) : 0);
        }
        return out;
    }
    bool loadingShown() { return harness->find("gameAll.games.moreMc.loadingMc")->visible(); }
    bool failedShown() { return harness->find("gameAll.games.moreMc.failMc")->visible(); }
    double y(const char* panel) {
        return harness->find(std::string("gameAll.games.") + panel)->y();
    }

    // Declared first, so it is destroyed last and has its port before SetUp asks for url().
    CatalogueServer server;
    std::optional<engine::sdl::CurlHttp> http;
    std::optional<engine::testkit::Harness> harness;
    std::unique_ptr<shell::Game> game;
};

TEST_F(Catalogue, TenGamesShowEachOnceWithTitlesInAnOrderThatChangesAndCloseToTheChooser) {
    server.setFeed({{"Escape_Game", numbers(1, 10)}, {"Dress_up_Game", numbers(101, 5)}});
    std::set<std::vector<int>> orders;
    for (int opening = 0; opening < 4; ++opening) {
        choose(1);
        // The panels change places by moving: the one in use stands at 0, while the chooser waits
        // at 600 and the catalogue at -600.
        EXPECT_DOUBLE_EQ(y("moreMc"), 0);
        EXPECT_DOUBLE_EQ(y("catMc"), 600);
        EXPECT_TRUE(loadingShown());
        settle();
        std::vector<int> games = shownGames();
        // Stored before the sort, since the order itself is what has to differ between openings.
        orders.insert(games);
        std::sort(games.begin(), games.end());
        EXPECT_EQ(games, numbers(1, 10)) << "opening " << opening;
        EXPECT_EQ(icons(), 10);
        EXPECT_FALSE(loadingShown());

        close();
        EXPECT_DOUBLE_EQ(y("catMc"), 0) << "back to the chooser";
        EXPECT_DOUBLE_EQ(y("moreMc"), -600);
        EXPECT_TRUE(harness->exists("gameAll.games.HelpMc"));
        EXPECT_EQ(icons(), 0);
        EXPECT_EQ(shownGames(), std::vector<int>(10, 0));
        EXPECT_TRUE(loadingShown());
    }
    EXPECT_GT(orders.size(), 1u) << "the order changes from one opening to the next";
    EXPECT_EQ(server.feedRequests, 4) << "every choice fetches the feed again";
}

TEST_F(Catalogue, MoreThanTenGamesShowARandomTenOfAllTheCategorysElements) {
    // The category's games come from both of its elements.
    server.setFeed({{"Dress_up_Game", numbers(101, 15)},
                    {"Escape_Game", numbers(1, 10)},
                    {"Dress_up_Game", numbers(116, 10)}});
    std::set<int> seen;
    std::set<std::vector<int>> picks;
    for (int opening = 0; opening < 3; ++opening) {
        choose(2);
        settle();
        std::vector<int> games = shownGames();
        std::set<int> distinct(games.begin(), games.end());
        EXPECT_EQ(distinct.size(), 10u) << "no game twice";
        for (int g : games) {
            // 15 games from 101 and 10 from 116 make 101 to 125; games 1 to 10 belong to the other
            // category.
            EXPECT_TRUE(g >= 101 && g <= 125) << g;
        }
        seen.insert(games.begin(), games.end());
        // Here the sort comes first, so that picks tells apart choices of games and not mere
        // orders of the same ten.
        std::sort(games.begin(), games.end());
        picks.insert(games);
        close();
    }
    EXPECT_GT(picks.size(), 1u) << "a random ten, not the first ten";
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(Catalogue, FewerThanTenGamesLeaveThePlacesAfterThemEmpty) {
    server.setFeed({{"Kissing_Game", {7, 8, 9}}});
    choose(3);
    settle();
    std::vector<int> games = shownGames();
    // Just the first three are sorted: a full sort would bring the zeros to the front and hide
    // which places are empty.
    std::sort(games.begin(), games.begin() + 3);
    EXPECT_EQ(games, (std::vector<int>{7, 8, 9, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(icons(), 3);
    EXPECT_EQ(server.iconRequests().size(), 3u) << "an empty place loads nothing";
    EXPECT_TRUE(loadingShown()) << "fewer than five icons arrived";
}

TEST_F(Catalogue, TheLoadingSignGoesWithTheFifthIconWhileTheRestStillLoad) {
    server.setFeed({{"Hidden_Objects", numbers(1, 12)}});
    server.holdIconsAfter(5);
    choose(4);
    // The sixth request is listed on arrival though its answer is held, so five icons with six
    // requests is a stable point to stop at.
    ASSERT_TRUE(harness->runRealTime(
        [this] { return icons() == 5 && server.iconRequests().size() == 6; }, 10000));
    EXPECT_FALSE(loadingShown());
    EXPECT_GT(http->pending(), 0u) << "the sixth icon is still under way";
    // The condition never holds, so this runs the full 100 and gives a wrongly started seventh
    // request time to reach the server.
    harness->runRealTime([] { return false; }, 100);
    EXPECT_EQ(server.iconRequests().size(), 6u) << "one icon at a time";
    server.release();
    settle();
    EXPECT_EQ(icons(), 10);
    EXPECT_FALSE(loadingShown());
}

TEST_F(Catalogue, ATapOnAGameOpensItsStorePageAndThenTheClickCounter) {
    server.setFeed({{"Escape_Game", numbers(41, 10)}});
    choose(1);
    settle();
    // The order is random, so the game in place 3, at index 2, is read from its title before the
    // tap.
    const int game = shownGames()[2];
    ASSERT_TRUE(harness->tap("gameAll.games.moreMc.refMc3.holder3"));
    EXPECT_EQ(harness->browser().opened,
              (std::vector<std::string>{CatalogueServer::storePage(game),
                                        server.url() +
                                            "/admin/?page=counter&id=" + std::to_string(game)}));
}

TEST_F(Catalogue, ABadFeedShowsNoGamesAndSaysTheyCouldNotBeLoaded) {
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // The first two cases send this good body, so nothing but the status can make them fail; the
    // third cuts the same text in half.
    const std::string good = server.feedOf({{"Escape_Game", numbers(1, 10)}});
    for (const Case& c : {Case{"feed refused", good, 500},
                          {"feed missing", good, 404},
                          {"malformed XML", good.substr(0, good.size() / 2), 200},
                          {"not XML at all", "Escape_Game", 200},
                          {"empty category", "<games><Escape_Game/></games>", 200},
                          {"no such category", server.feedOf({{"Kissing_Game", {1, 2}}}), 200}}) {
        server.setFeed(c.body, c.status);
        choose(1);
        settle();
        EXPECT_EQ(icons(), 0) << c.what;
        EXPECT_FALSE(loadingShown()) << c.what;
        EXPECT_TRUE(failedShown()) << c.what;
        close();
        EXPECT_FALSE(failedShown()) << "the next choice starts loading afresh";
    }
    EXPECT_TRUE(server.iconRequests().empty());
}

TEST_F(Catalogue, ANoServerAtAllShowsNoGames) {
    game->settings().set(shell::Settings::kCatalogueServer, "http://127.0.0.1:1");
    choose(1);
    settle();
    EXPECT_EQ(icons(), 0);
    EXPECT_TRUE(failedShown());
}

TEST_F(Catalogue, AnIconThatFailsStopsTheChainThere) {
    server.setFeed({{"Escape_Game", numbers(1, 10)}});
    server.failIcon(4);
    choose(1);
    settle();
    std::vector<int> asked = server.iconRequests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), 4) << "nothing is asked for after the failed icon";
    // Icons are asked for in place order, so the number asked for is also the failed place. If
    // game 4 landed in place 3, three were asked for, two icons show, and places 3 to 10 have no
    // title.
    const size_t failedAt = asked.size();
    EXPECT_EQ(icons(), static_cast<int>(failedAt) - 1);
    for (size_t k = failedAt; k <= 10; ++k) {
        EXPECT_EQ(shownGames()[k - 1], 0) << "place " << k;
    }
}

TEST_F(Catalogue, AFeedThatArrivesAfterTheCatalogueClosedIsDropped) {
    server.setFeed({{"Escape_Game", numbers(1, 10)}});
    server.holdFeed();
    choose(1);
    close();
    // Until here the server has held its answer, so it cannot have come before the close.
    server.release();
    settle();
    EXPECT_EQ(icons(), 0);
    EXPECT_TRUE(server.iconRequests().empty());

    choose(1);
    settle();
    std::vector<int> games = shownGames();
    std::sort(games.begin(), games.end());
    EXPECT_EQ(games, numbers(1, 10)) << "the next choice is not mixed with the dropped feed";
}

TEST_F(Catalogue, ACategoryChosenAgainBeforeItsFeedCameLeavesOneFillWhoseTapsStayInBounds) {
    server.setFeed({{"Escape_Game", numbers(1, 10)}});
    server.holdFeed();
    choose(1);
    close();
    choose(1);
    // The feeds of both choices are let go together; if each filled the panel, a place would hold
    // two children.
    server.release();
    settle();
    for (int k = 1; k <= CataloguePanel::kShown; ++k) {
        EXPECT_EQ(place(k)->numChildren(), 1u) << "place " << k << " holds one fill's holder";
    }
    EXPECT_EQ(icons(), 10);

    engine::Point where{};
    // The spot is noted while the icon is there; the later tap goes by position, as there is then
    // no holder to name.
    ASSERT_TRUE(harness->centerOf("gameAll.games.moreMc.refMc1.holder1", where));
    close();
    choose(1); // the panel is back in view, with its lists empty until the feed comes
    server.holdFeed();
    harness->tapAt(where);
    EXPECT_TRUE(harness->browser().opened.empty());
    server.release();
    settle();
}

TEST_F(Catalogue, AnIconThatArrivesAfterAnotherCategoryWasChosenIsDropped) {
    server.setFeed({{"Escape_Game", numbers(1, 10)}, {"Dress_up_Game", numbers(101, 10)}});
    // The first game asked for is random, so all twenty icons are held to be sure of stopping it.
    std::set<int> all;
    for (int g : numbers(1, 10)) {
        all.insert({g, g + 100});
    }
    server.holdIconsOf(all);
    choose(1);
    ASSERT_TRUE(harness->runRealTime([this] { return server.iconRequests().size() == 1; }, 10000));
    close();
    choose(2);
    ASSERT_TRUE(harness->runRealTime([this] { return server.iconRequests().size() == 2; }, 10000));

    // The first category's icon comes while the second waits for its own first icon.
    server.letThrough(server.iconRequests()[0]);
    // The second category's game stays in the held set; as the condition is never true, the full
    // 300 pass for the late icon to land.
    harness->runRealTime([] { return false; }, 300);
    EXPECT_EQ(icons(), 0) << "the late icon lands nowhere";
    EXPECT_EQ(server.iconRequests().size(), 2u) << "nor does it move the new chain on";

    server.release();
    settle();
    EXPECT_EQ(icons(), 10);
    // A number below 101 would be a leftover of the first category.
    for (int g : shownGames()) {
        EXPECT_GE(g, 101);
    }
}

} // namespace
