#pragma once

#include "render_art_disk.h"
#include "render_lru.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace engine::sdl {

// Textures of the SVG art, rasterised at the pixel size they are shown at so that
// stretched art stays crisp. Least recently used textures go once the byte budget is
// exceeded. Art can be rasterised ahead on the process's workers (prefetch): they only make
// pixels; the texture is made on the render thread when the art is first shown. The workers
// share the queue, so art wanted at once (the first screen) is made in parallel.
class ArtCache {
public:
    // Textures kept for art shown before. Two screens' worth at a large phone's resolution
    // and more: a phone's GPU memory is shared with everything else it runs.
    static constexpr size_t kDefaultBudgetBytes = size_t(20) << 20;
    // Pixels rasterised ahead and not shown yet; past it, prefetches wait for room.
    static constexpr size_t kDefaultAheadBytes = size_t(20) << 20;

    ArtCache(std::filesystem::path artDir, size_t budgetBytes = kDefaultBudgetBytes,
             size_t aheadBytes = kDefaultAheadBytes);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    struct Shown {
        SDL_Texture* texture = nullptr;
        // Art of one colour all over (a dimmer) is filled, not copied pixel by pixel.
        std::optional<SDL_Color> uniform;
        // The texture is the art at another size, drawn scaled while the size asked for is
        // rasterised on a worker (see StandIn).
        bool standIn = false;
    };
    enum class StandIn { No, Allowed };
    // The art at this pixel size. With StandIn::Allowed, art not rasterised at this size
    // yet but held at another is shown from that texture at once, and this size is queued
    // ahead of everything else; standInsReady() says when they all are made.
    Shown show(SDL_Renderer* renderer, const std::string& artId, int w, int h,
               StandIn standIn = StandIn::No);
    // The art at this pixel size, or nullptr when it cannot be shown.
    SDL_Texture* texture(SDL_Renderer* renderer, const std::string& artId, int w, int h) {
        return show(renderer, artId, w, h).texture;
    }
    bool standInsReady();
    // Queues the art at this size for the workers; false when it is already there, queued,
    // cannot be read, or the bytes ahead are at their bound.
    bool prefetch(const std::string& artId, int w, int h);
    // Keeps ahead only what `wanted` lists (nearest first): pixels made ahead for art no longer
    // wanted are dropped, then the wanted art is queued while the bound allows. Returns how
    // many were queued.
    size_t prefetchOnly(const std::vector<std::tuple<std::string, int, int>>& wanted);
    // Where no thread can start (the web build), the art queued ahead is made here instead,
    // in the loop's idle time: a band of a big picture per call, so that input waiting
    // behind it waits a few milliseconds, not a whole backdrop's worth. Returns whether it
    // did some; always false where workers do the job.
    bool rasteriseOneAhead();
    // The most pixels one call of rasteriseOneAhead makes.
    static constexpr int kSlicePixels = 32 * 1024;
    // Whether the workers have nothing of this cache's left to do.
    bool prefetchIdle();
    // Waits until everything queued is made; the caller rasterises what no worker has begun.
    void waitForPrefetches();
    // Rasterises these now, side by side on the workers and the caller, a big one in bands,
    // and returns once all are made: the art of a first frame. They are kept as if made
    // ahead, for show() to take. With a folder to keep them in, they are taken from there when
    // an earlier run kept them, and kept there for the next (see ArtOnDisk).
    void makeNow(const std::vector<std::tuple<std::string, int, int>>& wanted);
    void keepFirstFrameIn(std::shared_ptr<ArtOnDisk> kept) { firstFrame_ = std::move(kept); }
    void dropTextures();

    // Rasterisations on the render thread, where they cost a frame its time.
    uint64_t rasterisations() const { return rasterisations_; }
    uint64_t rasterisedAhead();
    size_t bytes() const { return textures_.bytes(); }
    // Pictures the cache keeps anything of (a texture, what it knows of its pixels).
    size_t entries() const { return textures_.size(); }
    size_t aheadBytes();

private:
    using Key = std::tuple<std::string, int, int>;
    struct Raster {
        SurfacePtr surface;
        bool opaque = false;
        std::optional<SDL_Color> uniform;
    };
    enum class Bands { No, Allowed };
    // What the workers share with the render thread; a worker's task holds it, so a cache
    // may go while one of its pictures is still being made.
    struct Ahead;
    const std::string* svgSource(const std::string& artId);
    // Reads and rasterises; safe on any thread. An empty surface when it fails.
    static Raster rasterise(const std::filesystem::path& file, const std::string* source, int w,
                            int h, Bands bands, std::string* error);
    Shown upload(SDL_Renderer* renderer, const Key& key, Raster raster);
    std::optional<Shown> standInFor(const Key& key);
    // Queues the key; the caller holds the lock. `first`: before everything queued.
    void enqueue(const Key& key, bool first);

    std::filesystem::path artDir_;
    uint64_t rasterisations_ = 0;
    LruTextures<Key, std::optional<SDL_Color>> textures_;
    std::map<std::string, std::string> sources_;
    std::set<std::string> failed_;
    std::shared_ptr<Ahead> ahead_;
    std::shared_ptr<ArtOnDisk> firstFrame_;
};

// Whether every pixel of the surface is fully opaque; `uniform` gets its one colour when all
// its pixels are the same.
bool isOpaque(SDL_Surface* surface, std::optional<SDL_Color>* uniform = nullptr);

// Art ids name files in the art folder: letters, digits, '_', '-' and '.', never a path.
bool isSafeArtId(const std::string& artId);

} // namespace engine::sdl
