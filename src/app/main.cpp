// Lockroom: the game in a window of its own.
#include "command_line.h"
#include "program_dir.h"

#include "assets/asset_paths.h"
#include "game/art_reach.h"
#include "game/start_up.h"
#include "platform/sdl/app.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/browser.h"
#if LOCKROOM_NETWORK
#include "platform/sdl/http.h"
#endif
#include "platform/sdl/platform.h"
#include "platform/sdl/video.h"
#include "platform/stage.h"
#include "shell/game.h"

#include <iostream>
#include <optional>

namespace {

constexpr app::ProgramHelp kHelp{"lockroom", R"(usage: lockroom [--help] [--version]

Lockroom, an escape game: you are locked in a study of four walls. Tap the details
to look closer, pick up what you find, drag items to where they fit and solve eight
locks; the last one opens the door.

Escape is the Back key; F11 or Alt+Enter toggles fullscreen. The game needs a
display; SDL_VIDEODRIVER=offscreen runs it unseen without one.

  -h, --help     show this help and exit
      --version  show the version and exit
)"};

int play() {
    assets::AssetPaths paths = app::useOwnData();
    std::optional<engine::ClipLibrary> library = game::startUp(paths, "lockroom", std::cerr);
    if (!library) {
        return game::kRefusedStatus;
    }

    engine::sdl::PlatformOptions options;
    options.artDir = paths.art;
    options.iconFile = paths.icon;
    options.reach = game::artReach;
    engine::sdl::Platform platform(options);
    if (!platform.ok()) {
        std::cerr << "lockroom: " << platform.error() << "\n";
        return 1;
    }
    engine::sdl::MixerAudio audio(paths.sounds);
    engine::sdl::SdlApp app([&platform](int code) { platform.requestEnd(code); });
    engine::Ports ports;
    ports.audio = &audio;
    ports.app = &app;
#if LOCKROOM_NETWORK
    engine::sdl::CurlHttp http;
    engine::sdl::SdlBrowser browser;
    engine::sdl::WebVideoPlayer video(http, browser);
    ports.http = &http;
    ports.browser = &browser;
    ports.video = &video;
#endif

    SDL_Point size = platform.pixelSize();
    auto stage = std::make_shared<engine::Stage>(ports, size.x, size.y);
    int code = 0;
    {
        shell::Game game(*stage, *library);
        code = platform.run(*stage);
    }
    return code;
}

} // namespace

int main(int argc, char** argv) {
    app::Arguments args = app::readArguments(kHelp, argc, argv);
    if (args.endWith) {
        return *args.endWith;
    }
    if (!args.names.empty()) {
        return app::refuseCommandLine(kHelp.name, "it takes no arguments, but was given '" +
                                                      args.names.front() + "'");
    }
    return app::sayingFileErrors(kHelp.name, play);
}
