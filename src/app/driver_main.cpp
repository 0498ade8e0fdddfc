// lockroom-driver SCRIPT [--set NAME=VALUE]... [--shots DIR]: plays a script of commands
// against the game, headless, on a virtual clock (see docs/driver.md).
// lockroom-driver --monkey SEED [--from START] [--events N] [--shots DIR] [--trace] [--reach]: a
// seeded random player.
#include "command_line.h"
#include "driver.h"
#include "monkey.h"

#include "program_dir.h"

#include "assets/asset_paths.h"
#include "game/start_up.h"
#if LOCKROOM_NETWORK
#include "platform/sdl/http.h"
#endif
#include "platform/sdl/screenshot.h"
#include "platform/sdl/video.h"
#include "shell/game.h"
#include "shell/settings.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// QA scripts never open a browser: the addresses the game opens are printed instead.
class PrintingBrowser : public engine::BrowserPort {
public:
    // Nothing is opened; the answer the game gets depends only on the form of the address, so it
    // can still take its path for a refused one.
    bool open(const std::string& url, const std::string&) override {
        bool ok = engine::isWebAddress(url);
        std::cout << (ok ? "     browser opens " : "     browser refuses ") << url << "\n";
        return ok;
    }
};

// drive reads the options by hand, so an option added or changed there needs its lines here
// changed as well.
constexpr app::ProgramHelp kHelp{
    "lockroom-driver", R"(usage: lockroom-driver SCRIPT [--set NAME=VALUE]... [--shots DIR]
       lockroom-driver --monkey SEED [--from START] [--events N] [--set NAME=VALUE]...
                       [--shots DIR] [--trace] [--reach]
       lockroom-driver --starts

Plays the game headless on a virtual clock: the commands of SCRIPT, one per line, or a
seeded random player that checks the game's invariants after every event. Ends with
status 0 when all held, 1 at the first failure, 2 for a command line it refuses.

  --set NAME=VALUE  a setting: probe_server, catalogue_server, video_host,
                    video_thumbnails, video_id, store_page, ratings_page
  --shots DIR       a PNG of the screen after every command (or of the random
                    player's last screen) in DIR
  --monkey SEED     the random player with this seed, instead of a script
  --from START      the random player starts each time at this point of the
                    whole-game play (one of --starts), at the title (title, the
                    default), or where the seed chooses (any)
  --events N        the random player's number of events (2000)
  --trace           the random player prints each event before it runs
  --reach           after a run that held, the views and flags it reached
  --starts          list the random player's starts, one a line
  -h, --help        show this help and exit
      --version     show the version and exit
)"};

// A whole number from 0 to max, nothing before or after it.
bool wholeNumber(const std::string& s, uint64_t max, uint64_t& out) {
    // Checking for digits first keeps out signs and blanks, which stoull would accept. Twenty
    // digits is the length of the largest uint64_t, but some numbers of that length are still too
    // big; stoull throws for those, hence the catch.
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    try {
        out = std::stoull(s);
    } catch (const std::exception&) {
        return false;
    }
    return out <= max;
}

// The names reached, with how many there are in all, then those not reached:
// "  views 12 of 51: main f1 ... | not reached: f17 ...".
void printReach(const char* what, const std::set<std::string>& reached,
                const std::vector<std::string>& all) {
    // Goes through all, so both lists keep its order. The first count is the size of reached, so a
    // name that is missing from all would be counted but not listed.
    std::string yes;
    std::string no;
    for (const std::string& name : all) {
        (reached.count(name) ? yes : no) += " " + name;
    }
    std::cout << "  " << what << " " << reached.size() << " of " << all.size() << ":" << yes
              << " | not reached:" << no << "\n";
}

// drive fills this by position, so the order of the fields matters. A null from is reported as the
// title.
struct MonkeyRun {
    uint64_t seed = 0;
    const app::MidwayStart* from = nullptr;
    int events = 2000;
    std::string shots;
    bool trace = false;
    bool reach = false;
};

// The random player on fake ports: its network is the seed's choice, not the machine's.
int playMonkey(engine::ClipLibrary& library, const shell::Settings& settings,
               const std::filesystem::path& art, const MonkeyRun& run) {
    // Declared before the monkey that works on it, so it is destroyed after it.
    engine::testkit::Harness harness(800, 480);
    app::Monkey monkey(harness, library, run.seed, settings, run.from);
    if (run.trace) {
        monkey.traceTo(&std::cout);
    }
    std::optional<app::Monkey::Failure> failure = monkey.run(run.events);
    // The last screen: always at a failure, and on request after a run that held.
    auto shoot = [&](int event, const char* what) {
        // Without --shots the folder is the current one. That happens for a failure only, since a
        // run that held takes its picture just when a folder was given.
        std::filesystem::path dir =
            run.shots.empty() ? std::filesystem::path(".") : std::filesystem::path(run.shots);
        std::filesystem::create_directories(dir);
        std::filesystem::path file = dir / app::Monkey::screenFile(run.seed, event);
        // A picture that cannot be drawn is reported on the error stream and leaves the exit
        // status as the run decided it.
        auto r = engine::sdl::renderStageToPng(harness.stage(), art, file.string());
        if (r.ok) {
            std::cout << "  the screen " << what << ": " << file.string() << "\n";
        } else {
            std::cerr << "lockroom-driver: " << r.error << "\n";
        }
    };
    if (!failure) {
        const app::Monkey::Reach& r = monkey.reach();
        // The play time is cut to whole seconds by integer division: 1999 ms prints as 1.
        std::cout << "monkey: seed " << run.seed << " from "
                  << (run.from ? run.from->name : std::string("the title")) << ": " << run.events
                  << " events, every invariant held; " << r.views.size() << " views, "
                  << r.flagsSet.size() << " flags set, at most " << r.mostHeld << " items held, "
                  << r.restarts << " restarts, " << harness.stage().nowMs() / 1000
                  << " s of play\n";
        if (run.reach) {
            printReach("views", r.views, app::Monkey::allViews());
            printReach("flags", r.flagsSet, app::Monkey::allFlags());
        }
        if (!run.shots.empty()) {
            shoot(run.events, "after the last event");
        }
        return 0;
    }
    // The description is printed before the picture is tried, so the failure is on record even if
    // creating the folder throws.
    std::cout << app::Monkey::describe(*failure);
    shoot(failure->event, "at the failure");
    std::cout << "  replay: " << app::Monkey::replayCommand(*failure) << "\n";
    return 1;
}

// Reads the command line, then runs either the random player or a script. The hints must be set
// before SDL starts its video and audio, because it looks at them then.
int drive(int argc, char** argv) {
    // Headless: pictures are drawn offscreen and nothing is heard.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string script;
    std::string shots;
    std::optional<uint64_t> seed;
    uint64_t events = 2000;
    bool trace = false;
    bool reach = false;
    std::string from = "title";
    shell::Settings settings;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // After "--" every word counts as the script, so a file whose name starts with a dash can
        // still be played.
        if (optionsEnd || !app::isOption(a)) {
            if (!script.empty()) {
                std::string why = "one script only, but '";
                why.append(a).append("' follows '").append(script).append("'");
                return app::refuseCommandLine(kHelp.name, why);
            }
            script = a;
            continue;
        }
        if (a == "--") {
            optionsEnd = true;
            continue;
        }
        if (a == "--trace" || a == "--reach") {
            (a == "--trace" ? trace : reach) = true;
            continue;
        }
        // Answers at once and returns, so words after it are not looked at, while a bad one before
        // it has already been refused.
        if (a == "--starts") {
            for (const app::MidwayStart& s : app::midwayStarts()) {
                std::cout << s.name << "\n";
            }
            return 0;
        }
        // The options left from here on take a value. Unknown ones are refused first, so a
        // misspelt last option is called unknown and not said to lack a value.
        if (a != "--monkey" && a != "--events" && a != "--set" && a != "--shots" && a != "--from") {
            return app::refuseUnknownOption(kHelp.name, a);
        }
        if (i + 1 >= argc) {
            return app::refuseCommandLine(kHelp.name, "option '" + a + "' needs a value");
        }
        // The next word is taken whatever it looks like: "--shots --trace" names a folder
        // "--trace" and does not switch tracing on.
        std::string value = argv[++i];
        if (a == "--monkey") {
            uint64_t s = 0;
            if (!wholeNumber(value, UINT64_MAX, s)) {
                return app::refuseCommandLine(kHelp.name,
                                              "--monkey takes a whole number, not '" + value + "'");
            }
            seed = s;
        } else if (a == "--events") {
            // The limit also keeps the number within an int, which it is cast to when the
            // MonkeyRun is filled.
            if (!wholeNumber(value, 10000000, events)) {
                return app::refuseCommandLine(
                    kHelp.name,
                    "--events takes a whole number up to 10000000, not '" + value + "'");
            }
        } else if (a == "--from") {
            // Checked here so that a misspelt start is refused before any game data is loaded.
            if (value != "title" && value != "any" && !app::midwayStart(value)) {
                return app::refuseCommandLine(kHelp.name, "--from takes title, any or one of "
                                                          "the starts that --starts lists, not '" +
                                                              value + "'");
            }
            from = value;
        } else if (a == "--set") {
            // Splits at the first "=", so a value may contain more of them: "video_id=a=b" sets
            // video_id to "a=b". Without one, substr(0, npos) puts the whole word into the
            // message.
            size_t eq = value.find('=');
            if (eq == std::string::npos ||
                !settings.set(value.substr(0, eq), value.substr(eq + 1))) {
                return app::refuseCommandLine(kHelp.name, "no setting " + value.substr(0, eq));
            }
        } else {
            shots = value;
        }
    }
    // True in both wrong cases: with neither given, both sides are true; with both given, both are
    // false. seed then picks the message.
    if (script.empty() == !seed) {
        return app::refuseCommandLine(kHelp.name, seed ? "a script or --monkey, not both"
                                                       : "a script or --monkey SEED is needed");
    }
    assets::AssetPaths paths = app::useOwnData();
    // The library is a local of this block and playMonkey gets a reference to it, so it lives
    // until the run is over.
    if (seed) {
        std::optional<engine::ClipLibrary> library =
            game::startUp(paths, "lockroom-driver", std::cerr);
        if (!library) {
            return game::kRefusedStatus;
        }
        MonkeyRun run{*seed, nullptr, static_cast<int>(events), shots, trace, reach};
        run.from = from == "any" ? app::startForSeed(*seed) : app::midwayStart(from);
        return playMonkey(*library, settings, paths.art, run);
    }
    // Opened before the start-up, so an unreadable script is reported without loading the game.
    std::ifstream in(script);
    if (!in) {
        std::cerr << "lockroom-driver: cannot read " << script << "\n";
        return app::kFileErrorStatus;
    }
    std::optional<engine::ClipLibrary> library = game::startUp(paths, "lockroom-driver", std::cerr);
    if (!library) {
        return game::kRefusedStatus;
    }
    if (!shots.empty()) {
        // The folder has to exist before the driver writes its numbered pictures into it.
        std::filesystem::create_directories(shots);
    }

#if LOCKROOM_NETWORK
    // Ports holds plain pointers, so http, browser and video are declared before the harness:
    // locals are destroyed in reverse order, and the harness goes while they still exist.
    engine::sdl::CurlHttp http;
    // The play's clock runs ahead of the wall's: a probe must not time out while libcurl loads.
    http.loadLibraryAndWait();
    PrintingBrowser browser;
    engine::sdl::WebVideoPlayer video(http, browser);
    engine::Ports ports;
    ports.http = &http;
    ports.browser = &browser;
    ports.video = &video;
    engine::testkit::Harness harness(ports, 800, 480);
#else
    // Built without the network, the game has no HTTP port, browser or video player.
    engine::testkit::Harness harness(engine::testkit::Harness::Network::Missing, 800, 480);
#endif
    std::filesystem::path art = paths.art;
    int status = 0;
    {
        // The inner block ends the driver first and the game second, both before the harness and
        // the library they refer to.
        shell::Game game(harness.stage(), *library, settings);
        // The game gets 100 ms on the virtual clock before the first script line runs.
        harness.advance(100);
        app::Driver driver(harness, std::cout, [&](const std::string& file) {
            auto r = engine::sdl::renderStageToPng(harness.stage(), art, file);
            if (!r.ok) {
                std::cerr << "lockroom-driver: " << r.error << "\n";
            }
            // Returned to the driver, where false makes a "shot" command fail; the reason has been
            // printed just above.
            return r.ok;
        });
        if (!shots.empty()) {
            driver.shotsAfterEachCommand(shots);
        }
        status = driver.run(in);
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Answered before drive runs, so help and version need neither SDL nor the game's data.
    if (std::optional<int> answered = app::answerHelpOrVersion(kHelp, argc, argv)) {
        return *answered;
    }
    return app::sayingFileErrors(kHelp.name, [&] { return drive(argc, argv); });
}
