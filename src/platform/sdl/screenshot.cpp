#include "screenshot.h"

#include "platform_init.h"

#include "platform/download/image_library.h"

#include <cmath>

namespace engine::sdl {

OffscreenCanvas::OffscreenCanvas(int width, int height, std::filesystem::path artDir) {
    if (!initVideoAndFonts(&error_)) {
        return;
    }
    // Sizes below 1 are raised to 1, so 0 by 300 gives a 1 by 300 surface.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        error_ = std::string("surface: ") + SDL_GetError();
        return;
    }
    // The renderer draws into surface_ without owning it, so the surface must outlive it; pixel()
    // and savePng() read the result from there.
    renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
    if (!renderer_) {
        error_ = std::string("software renderer: ") + SDL_GetError();
        return;
    }
    stageRenderer_ = std::make_unique<StageRenderer>(renderer_, std::move(artDir));
}

OffscreenCanvas::~OffscreenCanvas() {
    stageRenderer_.reset(); // its textures belong to the renderer
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
}

void OffscreenCanvas::draw(const Stage& stage) {
    if (!renderer_) {
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    stageRenderer_->draw(stage);
    SDL_RenderPresent(renderer_);
}

uint32_t OffscreenCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return 0;
    }
    SDL_LockSurface(surface_.get());
    // The pitch counts bytes and may exceed 4 * w, so the row is found in bytes before the cast to
    // 32-bit pixels.
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch;
    uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    SDL_UnlockSurface(surface_.get());
    return v;
}

bool OffscreenCanvas::savePng(const std::filesystem::path& file, std::string* error) const {
    if (!surface_) {
        if (error) {
            *error = error_;
        }
        return false;
    }
    std::string why;
    const download::ImageFunctions* img = download::imageLibrary(&why);
    if (!img || img->savePng(surface_.get(), file.string().c_str()) != 0) {
        if (error) {
            *error = std::string("cannot write ") + file.string() + ": " +
                     (img ? std::string(IMG_GetError()) : why);
        }
        return false;
    }
    return true;
}

ScreenshotResult renderStageToPng(const Stage& stage, const std::filesystem::path& artDir,
                                  const std::filesystem::path& pngPath) {
    OffscreenCanvas canvas(int(std::lround(stage.stageWidth())),
                           int(std::lround(stage.stageHeight())), artDir);
    if (!canvas.ok()) {
        return {false, canvas.error()};
    }
    canvas.draw(stage);
    // A picture shown at two sizes in one frame is drawn the second time from the first's
    // texture while its own size is made; a shot is one frame, so it waits for it.
    constexpr int kMostRedraws = 4;
    for (int i = 0; i < kMostRedraws && canvas.renderer().drewStandIns(); ++i) {
        canvas.renderer().art().waitForPrefetches();
        canvas.draw(stage);
    }
    ScreenshotResult result;
    result.ok = canvas.savePng(pngPath, &result.error);
    return result;
}

} // namespace engine::sdl
