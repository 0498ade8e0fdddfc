/*
 * Turns the bytes of a downloaded picture into an Image and checks its sides twice on the way.
 * decodeImage measures the bytes first, lets the type found there choose the reader, and measures
 * the finished surface again. Each failure returns early with its reason in the result's error, so
 * ok is set just before the last return.
 */
#include "decode_picture.h"

#include "gif_reader.h"
#include "picture_size.h"

#include "image_library.h"
#include <SDL.h>

#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace engine::download {

namespace {

// For 5000, 20 and 4096 this gives "5000x20, over 4096 a side".
std::string sizeText(long w, long h, long maxSide) {
    return std::to_string(w) + "x" + std::to_string(h) + ", over " + std::to_string(maxSide) +
           " a side";
}

bool within(long w, long h, long maxSide) {
    return w >= 1 && h >= 1 && w <= maxSide && h <= maxSide;
}

// The reader of the kind that was measured, never SDL_image's guess from the content, which
// could hand the bytes to a reader whose size no one has read (an SVG's, say). GIFs are read
// by our own reader: SDL_image 2.6's overruns its buffers on crafted data.
SDL_Surface* readAs(const char* type, const std::string& bytes) {
    if (std::strcmp(type, "GIF") == 0) {
        std::optional<GifLayout> gif = readGifLayout(bytes);
        return gif ? decodeGifFrame(bytes, *gif) : nullptr;
    }
    std::string why;
    const ImageFunctions* img = imageLibrary(&why);
    if (!img) {
        // Passes the library's reason on through SDL's error text, which decodeImage reads back
        // with IMG_GetError.
        SDL_SetError("%s", why.c_str());
        return nullptr;
    }
    // The stream reads the string's memory in place, so bytes must stay alive and unchanged until
    // it is closed below.
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!in) {
        return nullptr;
    }
    SDL_Surface* s = std::strcmp(type, "PNG") == 0 ? img->loadPng(in) : img->loadJpg(in);
    SDL_RWclose(in);
    return s;
}

} // namespace

void prepareDecoders() {
    static std::once_flag once;
    // Threads that arrive during the first call wait here until it has finished.
    std::call_once(once, [] {
        if (const ImageFunctions* img = imageLibrary()) {
            img->init(IMG_INIT_PNG | IMG_INIT_JPG);
        }
    });
}

ImageResult decodeImage(const std::string& bytes, long maxSide) {
    prepareDecoders();
    ImageResult result;
    if (bytes.empty()) {
        result.error = "empty answer";
        return result;
    }
    std::optional<PictureSize> size = pictureSize(bytes);
    if (!size) {
        result.error = "not a PNG, JPEG or GIF picture";
        return result;
    }
    if (!within(size->width, size->height, maxSide)) {
        result.error = "picture of " + sizeText(size->width, size->height, maxSide);
        return result;
    }
    SDL_Surface* surface = readAs(size->type, bytes);
    if (!surface) {
        result.error = std::string("not a picture: ") + IMG_GetError();
        return result;
    }
    if (!within(surface->w, surface->h, maxSide)) {
        result.error = "picture decoded to " + sizeText(surface->w, surface->h, maxSide);
        // No Image owns the surface yet, so it has to be freed by hand.
        SDL_FreeSurface(surface);
        return result;
    }
    auto image = std::make_shared<Image>();
    image->width = surface->w;
    image->height = surface->h;
    // From here the last holder of pixels frees the surface. The pointer is to the SDL_Surface
    // itself, not to its raw pixels.
    image->pixels = std::shared_ptr<void>(
        surface, [](void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(s)); });
    result.ok = true;
    result.image = std::move(image);
    return result;
}

} // namespace engine::download
