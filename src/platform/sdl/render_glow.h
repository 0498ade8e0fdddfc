#pragma once

#include "platform/display_object.h"
#include "render_handles.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine::sdl {

// Blurs an alpha plane in place with `passes` box blurs of radius rx, ry; outside it is
// transparent.
void boxBlurAlpha(std::vector<uint8_t>& alpha, int w, int h, int rx, int ry, int passes);

// The glow of an object: its subtree's silhouette, blurred and coloured, drawn under it.
// A glow is built again only when the object's drawn look or size changes.
class GlowCache {
public:
    // Draws the subtree with this matrix into the current render target.
    using DrawSubtree = std::function<void(const Matrix&)>;

    struct Image {
        SDL_Texture* texture = nullptr;
        SDL_FRect dst{};
    };
    // The glow to draw under the object; its texture is null when there is none.
    Image glowFor(SDL_Renderer* renderer, const DisplayObject& object, const Matrix& m,
                  const DrawSubtree& drawSubtree);
    // Forgets the glows of objects that were not drawn since the last call.
    void endFrame();
    void dropTextures() { entries_.clear(); }
    uint64_t builds() const { return builds_; }

private:
    struct Entry {
        std::weak_ptr<const DisplayObject> object;
        uint64_t signature = 0;
        TexturePtr texture;
        int w = 0, h = 0;
        Point offset; // of the texture's corner from the object's origin, in pixels
        bool used = false;
    };

    bool build(SDL_Renderer* renderer, const DisplayObject& object, const Matrix& m,
               const DrawSubtree& drawSubtree, Entry& e, int w, int h, Point corner);

    std::map<const DisplayObject*, Entry> entries_;
    uint64_t builds_ = 0;
};

} // namespace engine::sdl
