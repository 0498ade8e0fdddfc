#pragma once

#include "platform/stage.h"
#include "render.h"
#include "render_handles.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine::sdl {

// A stage-sized picture drawn by SDL's software renderer: no window and no display.
class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height, std::filesystem::path artDir);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // False with error() when SDL could not make the surface or the renderer.
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // Clears to opaque black and draws the stage.
    void draw(const Stage& stage);
    // 0xAARRGGBB at a pixel; 0 outside the canvas.
    uint32_t pixel(int x, int y) const;
    bool savePng(const std::filesystem::path& file, std::string* error = nullptr) const;

    StageRenderer& renderer() { return *stageRenderer_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_.get(); }

private:
    SurfacePtr surface_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<StageRenderer> stageRenderer_;
    std::string error_;
};

struct ScreenshotResult {
    bool ok = false;
    std::string error;
};

// Draws the stage at its size into a PNG file.
ScreenshotResult renderStageToPng(const Stage& stage, const std::filesystem::path& artDir,
                                  const std::filesystem::path& pngPath);

} // namespace engine::sdl
