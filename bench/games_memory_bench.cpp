// Many games played in a row in one app, as a player plays again and again and now and then
// ends the app and starts it anew: the heap in use must stay flat. Each game walks the room,
// takes things, opens the help menu and its panels (the network down), lets the clock run,
// and ends at the exit door; every other game then plays again from the end screen, the
// others end the app through the exit dialog and start a new one on the same stage.
// The sounds are the real mixer's (on SDL's dummy audio driver); the harness fakes the rest,
// and what those fakes record of the calls made on them is cleared between games, since that
// record is the harness's memory, not the game's.
// Then ten icons of hostile content are decoded as the catalogue's are, and held: the memory
// they take together.
//   games_memory_bench [GAMES]   (200 if not given)
#include "app/driver.h"
#include "assets/asset_paths.h"
#include "game/start_up.h"
#include "platform/download/decode_picture.h"
#include "platform/download/http_limits.h"
#include "platform/sdl/audio.h"
#include "platform/testing/harness.h"
#include "shell/game.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kOneGame = R"(tap gameAll.playbtn
tap gameAll.skipbtn
expect gameAll.games label main
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games label f3
tap gameAll.games.m21
tap gameAll.games.**.knife
wait 500
tap gameAll.games.downbtn
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
expect gameAll.games label main
tap gameAll.games.m1
tap gameAll.games.**.bowl
wait 500
tap gameAll.games.downbtn
drag gameAll.games.speedControl.Knife gameAll.games.m1
wait 300
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.instMc
wait 300
tap gameAll.games.instMc.clsBtn
wait 300
tap gameAll.games.HelpMc.wthrwMc
wait 300
tap gameAll.games.wthrough1.wclsBtn
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.mgame
wait 200
tap gameAll.games.catMc.it1
wait 300
tap gameAll.games.moreMc.closeBtn
tap gameAll.games.catMc.closeBtn
tap gameAll.games.HelpMc.clsBtn
wait 2500
set flag dooropen true
tap gameAll.games.rightbtn
tap gameAll.games.leftbtn
wait until gameAll label cong 3000
)";

const char* const kPlayAgain = "tap gameAll.plyAgain\nexpect gameAll label start\n";
const char* const kEndTheApp = "tap gameAll.QuitBtn\ntap gameAll.exitBg.exitBtn\n";

// The heap in use, in bytes: what is allocated and not freed, mapped blocks included.
double heapInUse() {
    malloc_trim(0);
    struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// What the harness's fakes keep of the calls made on them, let go: every request answered
// as by a network that is down, and then forgotten.
void forgetTheFakesRecords(engine::testkit::Harness& h) {
    for (const auto& r : h.http().requests()) {
        if (r->answered) {
            continue;
        }
        if (r->image) {
            engine::ImageResult failed;
            failed.error = "unreachable";
            h.http().answerImage(r->url, failed);
        } else {
            engine::HttpResult failed;
            failed.error = "unreachable";
            h.http().answer(r->url, failed);
        }
    }
    h.advance(0);
    h.http().forgetAnswered();
    h.video().calls.clear();
    h.browser().opened.clear();
}

// A GIF whose screen says 16 x 16 and whose one frame says 20000 x 20000, in 60 bytes.
std::string gifBomb() {
    std::string g = std::string("GIF89a\x10\x00\x10\x00\x00\x00\x00", 13);
    g += std::string(",\0\0\0\0\x20\x4e\x20\x4e\0\x07", 11);
    g += std::string("\x03\x80\x01\x81\0;", 6);
    return g;
}

} // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
    assets::AssetPaths paths = assets::assetPaths();
    std::optional<engine::ClipLibrary> library =
        game::startUp(paths, "games_memory_bench", std::cerr);
    if (!library) {
        return 3;
    }
    engine::sdl::MixerAudio audio(paths.sounds);
    engine::Ports ports;
    ports.audio = &audio;
    engine::testkit::Harness h(ports, 800, 480);
    std::ostringstream log;
    app::Driver driver(h, log, nullptr);
    auto app = std::make_unique<shell::Game>(h.stage(), *library);
    h.advance(100);

    std::vector<double> heap;
    for (int g = 1; g <= games; ++g) {
        log.str("");
        std::istringstream script(std::string(kOneGame) + (g % 2 ? kPlayAgain : kEndTheApp));
        if (driver.run(script) != 0) {
            std::printf("games_memory: game %d did not play through:\n%s", g, log.str().c_str());
            return 1;
        }
        if (g % 2 == 0) {
            if (!h.app().ended) {
                std::printf("games_memory: game %d: the exit dialog did not end the app\n", g);
                return 1;
            }
            app.reset();
            h.advance(0);
            h.app().ended = false;
            app = std::make_unique<shell::Game>(h.stage(), *library);
            h.advance(100);
        }
        forgetTheFakesRecords(h);
        heap.push_back(heapInUse());
    }
    // From the tenth game on: the first ones fill what is made once and kept (fonts, the
    // layouts of texts, the sounds read).
    const int from = std::min(10, games - 1);
    const double first = heap[size_t(from) - 1], last = heap.back();
    std::printf("games_memory: %d games in a row, every other one after a restart of the app\n",
                games);
    std::printf("  after %3d games: heap in use %.3f MB\n", from, first / 1e6);
    for (int g = 25; g <= games; g += 25) {
        std::printf("  after %3d games: heap in use %.3f MB\n", g, heap[size_t(g) - 1] / 1e6);
    }
    std::printf("  growth from game %d to game %d: %.2f KB a game (goal: flat; "
                "1.1 KB a game before listeners and timers went with their owners)\n",
                from, games, (last - first) / 1e3 / double(games - from));

    // Ten hostile icons decoded and held, as the catalogue holds the ten it shows.
    const double before = peakRssMb();
    std::vector<engine::ImageResult> icons;
    for (int i = 0; i < 10; ++i) {
        icons.push_back(
            engine::download::decodeImage(gifBomb(), engine::download::HttpLimits{}.imageSide));
    }
    int decoded = 0;
    for (const auto& r : icons) {
        decoded += r.ok ? 1 : 0;
    }
    std::printf("  ten icons of 30 bytes whose frame says 20000 x 20000: %d decoded, peak memory "
                "up %.1f MB (goal: under 100 MB; baseline 3.8 GB)\n",
                decoded, peakRssMb() - before);
    return 0;
}
