// Starts the game as its main() does and ends after the first frame of the title screen
// is presented, printing the moment it was ("presented NS", steady clock). Run by
// startup_bench; with LOCKROOM_PHASES set it says on stderr when each phase of the start
// ended, in ms from the start of main().
#include "assets/asset_paths.h"
#include "game/start_up.h"
#include "platform/sdl/app.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/browser.h"
#include "platform/sdl/http.h"
#include "platform/sdl/platform.h"
#include "shell/game.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>

namespace {

double sinceStartMs() {
    // The process's own CPU-independent age: now minus its start time from /proc.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void phase(const char* name) {
    if (std::getenv("LOCKROOM_PHASES")) {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        std::fprintf(stderr, "%-10s %7.1f ms  %6.1f MiB\n", name, sinceStartMs(),
                     u.ru_maxrss / 1024.0);
    }
}

} // namespace

int main() {
    sinceStartMs();
    assets::AssetPaths paths = assets::assetPaths();
    std::optional<engine::ClipLibrary> library = game::startUp(paths, "startup_probe", std::cerr);
    if (!library) {
        return game::kRefusedStatus;
    }
    phase("library");
    engine::sdl::Platform* self = nullptr;
    engine::sdl::PlatformOptions options;
    options.artDir = paths.art;
    options.onPresented = [&self] {
        // The moment the first frame is shown, on the clock startup_bench reads too.
        std::printf(
            "presented %lld\n",
            static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::fflush(stdout);
        phase("frame");
        self->requestEnd(0);
    };
    engine::sdl::Platform platform(options);
    self = &platform;
    phase("window");
    engine::sdl::MixerAudio audio(paths.sounds);
    engine::sdl::CurlHttp http;
    engine::sdl::SdlBrowser browser;
    engine::sdl::SdlApp app([&platform](int code) { platform.requestEnd(code); });
    engine::Ports ports{&audio, &http, &browser, &app, nullptr, nullptr};
    phase("ports");
    SDL_Point size = platform.pixelSize();
    auto stage = std::make_shared<engine::Stage>(ports, size.x, size.y);
    shell::Game game(*stage, *library);
    // The shell shows the title at its first tick.
    stage->advance(40);
    phase("game");
    int code = platform.run(*stage);
    phase("loop ended");
    return code;
}
