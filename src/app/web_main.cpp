// Lockroom in a web browser: the same game on the page's canvas (see docs/web.md).
#include "assets/asset_paths.h"
#include "game/art_reach.h"
#include "game/start_up.h"
#include "platform/sdl/app.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/browser.h"
#include "platform/sdl/platform.h"
#include "platform/sdl/video.h"
#include "platform/stage.h"
#include "platform/web/browser_loop.h"
#include "platform/web/fetch_http.h"
#include "platform/web/open_tab.h"
#include "platform/web/page.h"
#include "platform/web/svg_raster.h"
#include "shell/game.h"

#include <iostream>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Where the page's data package puts the assets in the program's file system.
constexpr const char* kWebAssetDir = "/assets";
// Where the page puts the last visit's first frame as the game kept it, and takes it from
// once this one's is shown (web/index.html keeps it in the browser's storage).
constexpr const char* kKeptFirstFrameDir = "/kept/first-frame";

// Everything the game needs, made once and kept for as long as the page is open: main()
// returns to the browser while the game goes on in the page's main loop.
struct WebGame {
    explicit WebGame(engine::ClipLibrary lib, const assets::AssetPaths& paths)
        : library(std::move(lib)), platform(optionsFor(paths)),
          audio(paths.sounds, engine::sdl::MixerAudio::Opening::WhenAsked),
          browser(engine::web::openInNewTab), video(http, browser),
          app([this](int code) { platform.requestEnd(code); }) {}

    engine::sdl::PlatformOptions optionsFor(const assets::AssetPaths& paths) {
        engine::sdl::PlatformOptions options;
        options.artDir = paths.art;
        options.reach = game::artReach;
        options.firstFrameDir = kKeptFirstFrameDir;
        // The page takes its loading bar away once the title is there: the first frame shown
        // after the timeline's first tick (a frame before it shows the screens' empty first
        // frame).
        options.onPresented = [this] {
            if (!toldShown && stage && stage->scheduler().ticks() > 0) {
                toldShown = true;
                engine::web::tellPageShown();
            }
        };
        return options;
    }

    engine::ClipLibrary library;
    engine::sdl::Platform platform;
    engine::sdl::MixerAudio audio;
    engine::web::FetchHttp http;
    engine::sdl::SdlBrowser browser;
    engine::sdl::WebVideoPlayer video;
    engine::sdl::SdlApp app;
    std::shared_ptr<engine::Stage> stage;
    std::unique_ptr<shell::Game> game;
    bool toldShown = false;
};

} // namespace

int main() {
    assets::AssetPaths paths = assets::assetPathsAt(kWebAssetDir);
    // The library compiled when the site was built (cmake/web.cmake), else its XML.
    std::optional<engine::ClipLibrary> library = game::compiledStartUp(paths);
    if (!library) {
        std::cerr << "lockroom: " << paths.compiledLibrary.string()
                  << " was not made from this library; reading the library itself\n";
        library = game::startUp(paths, "lockroom", std::cerr);
    }
    if (!library) {
        engine::web::tellPageEnded(game::kRefusedStatus);
        return game::kRefusedStatus;
    }
    // The browser draws the art, before the first frame is made.
    static engine::web::BrowserSvg svg;
    engine::sdl::ArtCache::usePlatformSvg(&svg);
    auto* web = new WebGame(std::move(*library), paths);
    if (!web->platform.ok()) {
        std::cerr << "lockroom: " << web->platform.error() << "\n";
        engine::web::tellPageEnded(2);
        return 2;
    }
    // The sounds come after the title (see docs/web.md); what plays before waits for them.
    engine::web::whenSoundsArrive([web] { web->audio.open(); });
    engine::Ports ports;
    ports.audio = &web->audio;
    ports.http = &web->http;
    ports.browser = &web->browser;
    ports.app = &web->app;
    ports.video = &web->video;
    SDL_Point size = web->platform.pixelSize();
    web->stage = std::make_shared<engine::Stage>(ports, size.x, size.y);
    web->game = std::make_unique<shell::Game>(*web->stage, web->library);
    engine::web::runInBrowser(
        web->platform, *web->stage,
        [web](int code) {
            // The game is over; what it holds goes with the page.
            web->game.reset();
            engine::web::tellPageEnded(code);
        },
        [web, art = paths.art] {
            // What the last visit kept of this frame the browser need not read.
            std::vector<engine::ArtAhead> shown = engine::artShown(*web->stage);
            std::erase_if(shown, [web](const engine::ArtAhead& a) {
                return web->platform.keptForFirstFrame(a);
            });
            return svg.readAll(shown, art);
        });
    return 0;
}
