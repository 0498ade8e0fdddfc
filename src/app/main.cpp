// Lockroom: the game in a window of its own.
#include "program_dir.h"

#include "assets/asset_paths.h"
#include "game/art_reach.h"
#include "game/start_up.h"
#include "platform/sdl/app.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/browser.h"
#include "platform/sdl/http.h"
#include "platform/sdl/platform.h"
#include "platform/sdl/video.h"
#include "platform/stage.h"
#include "shell/game.h"

#include <iostream>
#include <optional>

int main() {
    assets::AssetPaths paths = assets::findAssets(app::programDir());
    std::optional<engine::ClipLibrary> library = game::startUp(paths, "lockroom", std::cerr);
    if (!library) {
        return game::kRefusedStatus;
    }

    engine::sdl::PlatformOptions options;
    options.artDir = paths.art;
    options.reach = game::artReach;
    engine::sdl::Platform platform(options);
    if (!platform.ok()) {
        std::cerr << "lockroom: " << platform.error() << "\n";
        return 2;
    }
    engine::sdl::MixerAudio audio(paths.sounds);
    engine::sdl::CurlHttp http;
    engine::sdl::SdlBrowser browser;
    engine::sdl::WebVideoPlayer video(http, browser);
    engine::sdl::SdlApp app([&platform](int code) { platform.requestEnd(code); });
    engine::Ports ports;
    ports.audio = &audio;
    ports.http = &http;
    ports.browser = &browser;
    ports.app = &app;
    ports.video = &video;

    SDL_Point size = platform.pixelSize();
    auto stage = std::make_shared<engine::Stage>(ports, size.x, size.y);
    int code = 0;
    {
        shell::Game game(*stage, *library);
        code = platform.run(*stage);
    }
    return code;
}
