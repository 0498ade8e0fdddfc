/*
 * Turns downloaded bytes into a picture through SDL_image and reports a failure as text in the
 * result.
 */
#include "http_image.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

ImageResult decodeImage(const std::string& bytes) {
    ImageResult result;
    if (bytes.empty()) {
        result.error = "empty answer";
        return result;
    }
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close the stream itself, even when it fails.
    SDL_Surface* surface = in ? IMG_Load_RW(in, 1) : nullptr;
    if (!surface) {
        result.error = std::string("not a picture: ") + IMG_GetError();
        return result;
    }
    auto image = std::make_shared<Image>();
    image->width = surface->w;
    image->height = surface->h;
    // The surface is freed with the last copy of this pointer, which may outlive the Image.
    image->pixels = std::shared_ptr<void>(
        surface, [](void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(s)); });
    result.ok = true;
    result.image = std::move(image);
    return result;
}

} // namespace engine::sdl
