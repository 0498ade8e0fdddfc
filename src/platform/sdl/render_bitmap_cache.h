#pragma once

#include "platform/ports.h"
#include "render_handles.h"

#include <map>
#include <memory>

namespace engine::sdl {

// Textures of decoded images. An Image's pixels are an SDL_Surface*, owned by the image.
class BitmapCache {
public:
    SDL_Texture* texture(SDL_Renderer* renderer, const std::shared_ptr<Image>& image);
    // Forgets the images that were not drawn since the last call.
    void endFrame();
    void dropTextures() { entries_.clear(); }

private:
    struct Entry {
        std::weak_ptr<Image> image;
        TexturePtr texture;
        bool used = false;
    };
    std::map<const Image*, Entry> entries_;
};

} // namespace engine::sdl
