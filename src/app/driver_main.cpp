// lockroom-driver SCRIPT [--set NAME=VALUE]... [--shots DIR]: plays a script of commands
// against the game, headless, on a virtual clock (see docs/driver.md).
#include "driver.h"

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
    std::cerr << "usage: lockroom-driver SCRIPT [--set NAME=VALUE]... [--shots DIR]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Headless: pictures are drawn offscreen and nothing is heard.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string script;
    std::string shots;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--set" && i + 1 < argc) {
            std::string kv = argv[++i];
            size_t eq = kv.find('=');
            if (eq == std::string::npos ||
                !shell::Settings::current().set(kv.substr(0, eq), kv.substr(eq + 1))) {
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
    if (script.empty()) {
        return usage();
    }
    std::ifstream in(script);
    if (!in) {
        std::cerr << "lockroom-driver: cannot read " << script << "\n";
        return 2;
    }
    assets::AssetPaths paths = assets::findAssets(app::programDir());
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
        shell::Game game(harness.stage(), *library);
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
