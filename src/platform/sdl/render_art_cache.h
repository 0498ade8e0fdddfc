#pragma once

#include "render_lru.h"

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace engine::sdl {

// Textures of the SVG art, rasterised at the pixel size they are shown at so that
// stretched art stays crisp. Least recently used textures go once the byte budget is
// exceeded. Art can be rasterised ahead on a worker thread (prefetch): the worker only
// makes pixels; the texture is made on the render thread when the art is first shown.
// A few workers share the queue, so art wanted at once (the first screen) is made in
// parallel.
class ArtCache {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t(256) << 20;
    // Pixels rasterised ahead and not shown yet; past it, prefetches wait for room.
    static constexpr size_t kDefaultAheadBytes = size_t(48) << 20;
    static constexpr unsigned kMostWorkers = 4;

    ArtCache(std::filesystem::path artDir, size_t budgetBytes = kDefaultBudgetBytes,
             size_t aheadBytes = kDefaultAheadBytes);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    struct Shown {
        SDL_Texture* texture = nullptr;
        // Art of one colour all over (a dimmer) is filled, not copied pixel by pixel.
        std::optional<SDL_Color> uniform;
    };
    Shown show(SDL_Renderer* renderer, const std::string& artId, int w, int h);
    // The art at this pixel size, or nullptr when it cannot be shown.
    SDL_Texture* texture(SDL_Renderer* renderer, const std::string& artId, int w, int h) {
        return show(renderer, artId, w, h).texture;
    }
    // Queues the art at this size for the worker; false when it is already there, queued,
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
    // Whether the worker has nothing left to do.
    bool prefetchIdle();
    void waitForPrefetches();
    void dropTextures();

    // Rasterisations on the render thread, where they cost a frame its time.
    uint64_t rasterisations() const { return rasterisations_; }
    uint64_t rasterisedAhead();
    size_t bytes() const { return textures_.bytes(); }
    size_t aheadBytes();

private:
    using Key = std::tuple<std::string, int, int>;
    struct Raster {
        SurfacePtr surface;
        bool opaque = false;
        std::optional<SDL_Color> uniform;
    };
    const std::string* svgSource(const std::string& artId);
    // Reads and rasterises; safe on any thread. An empty surface when it fails.
    static Raster rasterise(const std::filesystem::path& file, const std::string* source, int w,
                            int h, std::string* error);
    Shown upload(SDL_Renderer* renderer, const Key& key, Raster raster);
    void work();
    // Keeps pixels made ahead for `key`; the caller holds mutex_.
    void keepAhead(const Key& key, Raster raster);
    // The next band of the picture being made ahead on the one thread.
    void rasteriseSlice();

    std::filesystem::path artDir_;
    uint64_t rasterisations_ = 0;
    LruTextures<Key> textures_;
    std::map<Key, std::optional<SDL_Color>> uniform_;
    std::map<std::string, std::string> sources_;
    std::set<std::string> failed_;

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Key> queue_;
    std::set<Key> queued_; // waiting or being rasterised
    std::map<Key, Raster> ready_;
    size_t aheadBytes_ = 0;
    size_t aheadBudget_;
    uint64_t rasterisedAhead_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;

    // Without threads: the picture made ahead a band at a time (rasteriseOneAhead). Its key
    // stays in queued_ until it is done.
    struct Slicing {
        Key key;
        std::string source;
        SurfacePtr out;
        int top = 0;
    };
    std::optional<Slicing> slicing_;
};

// Whether every pixel of the surface is fully opaque; `uniform` gets its one colour when all
// its pixels are the same.
bool isOpaque(SDL_Surface* surface, std::optional<SDL_Color>* uniform = nullptr);

// Art ids name files in the art folder: letters, digits, '_', '-' and '.', never a path.
bool isSafeArtId(const std::string& artId);

} // namespace engine::sdl
