/*
 * Makes a texture of an image the first time it is drawn and returns the same one afterwards,
 * until endFrame() finds it unused since the last sweep or its image gone.
 */
#include "render_bitmap_cache.h"

namespace engine::sdl {

SDL_Texture* BitmapCache::texture(SDL_Renderer* renderer, const std::shared_ptr<Image>& image) {
    if (!image || !image->pixels) {
        return nullptr;
    }
    Entry& e = entries_[image.get()];
    // A new image may get a freed one's address, the map's key; the weak pointer tells them apart.
    if (e.image.lock() != image || !e.texture) {
        e.image = image;
        e.texture.reset(
            SDL_CreateTextureFromSurface(renderer, static_cast<SDL_Surface*>(image->pixels.get())));
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        }
    }
    e.used = true;
    return e.texture.get();
}

void BitmapCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used || it->second.image.expired()) {
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace engine::sdl
