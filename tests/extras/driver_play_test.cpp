/*
 * Runs the driver program as a separate process against a local catalogue server and judges it
 * only by its exit status and printed text. The server's address goes in through settings, the
 * driver plays a script file, and regular expressions then search its output for the dumped
 * display tree and for the pages it opened.
 */
#include "catalogue_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>

namespace {

using lockroom_test::CatalogueServer;

struct DriverRun {
    int status = -1;
    std::string out;
};

// The status stays -1 if no pipe opens. Otherwise it is the wait status from pclose, where 0 means
// a normal exit with code 0. Errors are merged into the output, so a failed run can show them.
DriverRun runDriver(const std::string& arguments) {
    DriverRun run;
    const std::string command = std::string("'") + LOCKROOM_DRIVER + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, n);
    }
    run.status = ::pclose(pipe);
    return run;
}

int count(const std::string& text, const std::regex& line) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), line),
                                          std::sregex_iterator()));
}

TEST(DriverPlay, TheCatalogueShowsTenGamesFromALocalServerAndATapOpensTheStorePage) {
    CatalogueServer server;
    std::vector<int> games;
    // Twelve games are offered so that the ten counted below show a limit and not just the length
    // of the feed.
    for (int n = 1; n <= 12; ++n) {
        games.push_back(n);
    }
    server.setFeed({{"Escape_Game", games}});
    std::string settings;
    for (const char* name :
         {"probe_server", "catalogue_server", "video_host", "video_thumbnails"}) {
        settings += std::string(" --set ") + name + "=" + server.url();
    }
    DriverRun run =
        runDriver("tests/extras/catalogue_play.txt" + settings + " --set video_id=walk-1");
    ASSERT_EQ(run.status, 0) << run.out;

    const std::string moreMc = run.out.substr(run.out.find("dump gameAll.games.moreMc"));
    EXPECT_EQ(count(moreMc, std::regex(R"(holder\d+ : Sprite[^\n]*\n\s+\(unnamed\) : Bitmap)")), 10)
        << "ten icons\n"
        << moreMc;
    EXPECT_EQ(count(moreMc, std::regex(R"(TextField "Game \d+")")), 10) << "ten titles";

    std::vector<std::string> opened;
    const std::regex browserLine(R"(browser opens (\S+))");
    for (auto m = std::sregex_iterator(run.out.begin(), run.out.end(), browserLine);
         m != std::sregex_iterator(); ++m) {
        opened.push_back((*m)[1].str());
    }
    ASSERT_EQ(opened.size(), 3u) << run.out;
    EXPECT_EQ(opened[0], "https://127.0.0.1:" + server.url().substr(17) + "/watch?v=walk-1")
        << "the walkthrough's play, over https";
    const std::string store = "https://store.example/game/";
    ASSERT_EQ(opened[1].rfind(store, 0), 0u) << opened[1];
    // The id is cut from the store address, so the test need not know which game was tapped.
    EXPECT_EQ(opened[2], server.url() + "/admin/?page=counter&id=" + opened[1].substr(store.size()))
        << "the store page, then the click counter";
}

} // namespace
