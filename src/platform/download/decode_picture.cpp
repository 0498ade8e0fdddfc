#include "decode_picture.h"

#include "picture_size.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

namespace engine::download {

void prepareDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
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
    if (size->width < 1 || size->height < 1 || size->width > maxSide || size->height > maxSide) {
        result.error = "picture of " + std::to_string(size->width) + "x" +
                       std::to_string(size->height) + ", over " + std::to_string(maxSide) +
                       " a side";
        return result;
    }
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = in ? IMG_LoadTyped_RW(in, 1, size->type) : nullptr;
    if (!surface) {
        result.error = std::string("not a picture: ") + IMG_GetError();
        return result;
    }
    auto image = std::make_shared<Image>();
    image->width = surface->w;
    image->height = surface->h;
    image->pixels = std::shared_ptr<void>(
        surface, [](void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(s)); });
    result.ok = true;
    result.image = std::move(image);
    return result;
}

} // namespace engine::download
