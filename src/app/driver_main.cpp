// lockroom-driver SCRIPT [--set NAME=VALUE]... [--shots DIR]: plays a script of commands
// against the game, headless, on a virtual clock (see docs/driver.md).
// lockroom-driver --monkey SEED [--events N] [--shots DIR] [--trace]: a seeded random player.
#include "driver.h"
#include "monkey.h"

#include "program_dir.h"

#include "assets/asset_paths.h"
#include "game/start_up.h"
#include "platform/sdl/http.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/video.h"
#include "shell/game.h"
#include "shell/settings.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

namespace {

// QA scripts never open a browser: the addresses the game opens are printed instead.
class PrintingBrowser : public engine::BrowserPort {
public:
    bool open(const std::string& url, const std::string&) override {
        bool ok = engine::isWebAddress(url);
        std::cout << (ok ? "     browser opens " : "     browser refuses ") << url << "\n";
        return ok;
    }
};

int usage() {
    std::cerr << "usage: lockroom-driver SCRIPT [--set NAME=VALUE]... [--shots DIR]\n"
                 "       lockroom-driver --monkey SEED [--events N] [--set NAME=VALUE]... "
                 "[--shots DIR] [--trace]\n";
    return 2;
}

// A whole number from 0 to max, nothing before or after it.
bool wholeNumber(const std::string& s, uint64_t max, uint64_t& out) {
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

// The random player on fake ports: its network is the seed's choice, not the machine's.
int playMonkey(engine::ClipLibrary& library, const shell::Settings& settings,
               const std::filesystem::path& art, uint64_t seed, int events,
               const std::string& shots, bool trace) {
    engine::testkit::Harness harness(800, 480);
    app::Monkey monkey(harness, library, seed, settings);
    if (trace) {
        monkey.traceTo(&std::cout);
    }
    std::optional<app::Monkey::Failure> failure = monkey.run(events);
    // The last screen: always at a failure, and on request after a run that held.
    auto shoot = [&](int event, const char* what) {
        std::filesystem::path dir =
            shots.empty() ? std::filesystem::path(".") : std::filesystem::path(shots);
        std::filesystem::create_directories(dir);
        std::filesystem::path file = dir / app::Monkey::screenFile(seed, event);
        auto r = engine::sdl::renderStageToPng(harness.stage(), art, file.string());
        if (r.ok) {
            std::cout << "  the screen " << what << ": " << file.string() << "\n";
        } else {
            std::cerr << "lockroom-driver: " << r.error << "\n";
        }
    };
    if (!failure) {
        const app::Monkey::Reach& r = monkey.reach();
        std::cout << "monkey: seed " << seed << ": " << events << " events, every invariant held; "
                  << r.views.size() << " views, " << r.flagsSet.size() << " flags set, at most "
                  << r.mostHeld << " items held, " << r.restarts << " restarts, "
                  << harness.stage().nowMs() / 1000 << " s of play\n";
        if (!shots.empty()) {
            shoot(events, "after the last event");
        }
        return 0;
    }
    std::cout << app::Monkey::describe(*failure);
    shoot(failure->event, "at the failure");
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // Headless: pictures are drawn offscreen and nothing is heard.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string script;
    std::string shots;
    std::optional<uint64_t> seed;
    uint64_t events = 2000;
    bool trace = false;
    shell::Settings settings;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--monkey" && i + 1 < argc) {
            uint64_t s = 0;
            if (!wholeNumber(argv[++i], UINT64_MAX, s)) {
                return usage();
            }
            seed = s;
        } else if (a == "--events" && i + 1 < argc) {
            if (!wholeNumber(argv[++i], 10000000, events)) {
                return usage();
            }
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--set" && i + 1 < argc) {
            std::string kv = argv[++i];
            size_t eq = kv.find('=');
            if (eq == std::string::npos || !settings.set(kv.substr(0, eq), kv.substr(eq + 1))) {
                std::cerr << "lockroom-driver: no setting " << kv.substr(0, eq) << "\n";
                return 2;
            }
        } else if (a == "--shots" && i + 1 < argc) {
            shots = argv[++i];
        } else if (script.empty() && a.rfind("--", 0) != 0) {
            script = a;
        } else {
            return usage();
        }
    }
    if (script.empty() == !seed) {
        return usage();
    }
    assets::AssetPaths paths = assets::findAssets(app::programDir());
    if (seed) {
        std::optional<engine::ClipLibrary> library =
            game::startUp(paths, "lockroom-driver", std::cerr);
        if (!library) {
            return game::kRefusedStatus;
        }
        return playMonkey(*library, settings, paths.art, *seed, static_cast<int>(events), shots,
                          trace);
    }
    std::ifstream in(script);
    if (!in) {
        std::cerr << "lockroom-driver: cannot read " << script << "\n";
        return 2;
    }
    std::optional<engine::ClipLibrary> library = game::startUp(paths, "lockroom-driver", std::cerr);
    if (!library) {
        return game::kRefusedStatus;
    }
    if (!shots.empty()) {
        std::filesystem::create_directories(shots);
    }

    engine::sdl::CurlHttp http;
    PrintingBrowser browser;
    engine::sdl::WebVideoPlayer video(http, browser);
    engine::Ports ports;
    ports.http = &http;
    ports.browser = &browser;
    ports.video = &video;
    engine::testkit::Harness harness(ports, 800, 480);
    std::filesystem::path art = paths.art;
    int status = 0;
    {
        shell::Game game(harness.stage(), *library, settings);
        harness.advance(100);
        app::Driver driver(harness, std::cout, [&](const std::string& file) {
            auto r = engine::sdl::renderStageToPng(harness.stage(), art, file);
            if (!r.ok) {
                std::cerr << "lockroom-driver: " << r.error << "\n";
            }
            return r.ok;
        });
        if (!shots.empty()) {
            driver.shotsAfterEachCommand(shots);
        }
        status = driver.run(in);
    }
    return status;
}
