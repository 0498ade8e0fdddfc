// Starts the game as its main() does and ends after the first frame of the title screen
// is presented. Run by startup_bench.
#include "assets/asset_paths.h"
#include "assets/library_loader.h"
#include "game/game_classes.h"
#include "platform/sdl/app.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/browser.h"
#include "platform/sdl/http.h"
#include "platform/sdl/platform.h"
#include "shell/game.h"

int main() {
    engine::ClipLibrary library = assets::loadGameLibrary();
    game::registerGameClasses(library);
    assets::AssetPaths paths = assets::assetPaths();
    engine::sdl::Platform* self = nullptr;
    engine::sdl::PlatformOptions options;
    options.artDir = paths.art;
    options.onPresented = [&self] { self->requestEnd(0); };
    engine::sdl::Platform platform(options);
    self = &platform;
    engine::sdl::MixerAudio audio(paths.sounds);
    engine::sdl::CurlHttp http;
    engine::sdl::SdlBrowser browser;
    engine::sdl::SdlApp app([&platform](int code) { platform.requestEnd(code); });
    engine::Ports ports{&audio, &http, &browser, &app, nullptr, nullptr};
    SDL_Point size = platform.pixelSize();
    auto stage = std::make_shared<engine::Stage>(ports, size.x, size.y);
    shell::Game game(*stage, library);
    // The shell shows the title at its first tick.
    stage->advance(40);
    return platform.run(*stage);
}
