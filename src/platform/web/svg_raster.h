#pragma once

#include "platform/lookahead.h"
#include "platform/sdl/render_art_cache.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::web {

// The art drawn by the browser (svg_raster.js): the page's <img> reads a picture's SVG in its
// own time, and once it has, a canvas draws it at any size at once, many times faster than
// nanosvg does in WebAssembly. A picture read wakes the page's loop (wakeForWork), which may
// be asleep waiting for it. One a page.
class BrowserSvg final : public sdl::PlatformSvg {
public:
    BrowserSvg() = default;
    BrowserSvg(const BrowserSvg&) = delete;
    BrowserSvg& operator=(const BrowserSvg&) = delete;

    State read(const std::string& artId, const std::filesystem::path& file) override;
    sdl::SurfacePtr draw(const std::string& artId, int w, int h, int top, int rows) override;

    // Whether the browser has read (or cannot read) all of these pictures of the art folder;
    // it begins reading those it has not. A first frame waits for its own.
    bool readAll(const std::vector<ArtAhead>& art, const std::filesystem::path& artDir);
};

} // namespace engine::web
