#include "svg_raster.h"

#include "platform/sdl/render_svg_size.h"
#include "platform/web/browser_loop.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

extern "C" {
// svg_raster.js
int lockroom_svg_state(const char* artId);
void lockroom_svg_begin(const char* artId, const char* svg, size_t length);
bool lockroom_svg_draw(const char* artId, int w, int h, int top, int rows, void* pixels);
}

namespace {

// The intrinsic size the browser is given: any, since it draws the picture as vectors at the
// size it is asked for, stretched on each axis as nanosvg draws it (see svgStretchedTo).
constexpr int kReadSize = 256;

} // namespace

// The page calls this when it has read a picture, or found that it cannot.
extern "C" EMSCRIPTEN_KEEPALIVE void lockroom_svg_was_read() {
    engine::web::wakeForWork();
}

namespace engine::web {

sdl::PlatformSvg::State BrowserSvg::read(const std::string& artId,
                                         const std::filesystem::path& file) {
    switch (lockroom_svg_state(artId.c_str())) {
    case 1:
        return State::Reading;
    case 2:
        return State::Ready;
    case 3:
        return State::Unable;
    default:
        break;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    std::optional<std::string> svg;
    if (!text.str().empty()) {
        svg = sdl::svgStretchedTo(text.str(), kReadSize, kReadSize);
    }
    if (!svg) {
        lockroom_svg_begin(artId.c_str(), nullptr, 0);
        return State::Unable;
    }
    lockroom_svg_begin(artId.c_str(), svg->data(), svg->size());
    return State::Reading;
}

sdl::SurfacePtr BrowserSvg::draw(const std::string& artId, int w, int h, int top, int rows) {
    if (w <= 0 || rows <= 0 || top < 0 || top + rows > h) {
        return nullptr;
    }
    sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, rows, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s || s->pitch != w * 4 || !lockroom_svg_draw(artId.c_str(), w, h, top, rows, s->pixels)) {
        return nullptr;
    }
    return s;
}

bool BrowserSvg::readAll(const std::vector<ArtAhead>& art, const std::filesystem::path& artDir) {
    bool all = true;
    for (const ArtAhead& a : art) {
        // The smaller ones nanosvg draws at once.
        if (int64_t(a.w) * a.h >= kLeastPixels && sdl::isSafeArtId(a.artId) &&
            read(a.artId, artDir / (a.artId + ".svg")) == State::Reading) {
            all = false;
        }
    }
    return all;
}

} // namespace engine::web
