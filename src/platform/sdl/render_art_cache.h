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

// A rasteriser of the platform's own, used instead of nanosvg wherever it can draw a picture:
// a browser's, native code and many times faster than nanosvg compiled to WebAssembly. It
// reads a picture in its own time before it can draw it; meanwhile art made ahead waits for
// it, and art wanted at once is drawn by nanosvg. It is called on the render thread only, so
// it serves only where there are no workers.
class PlatformSvg {
public:
    enum class State { Reading, Ready, Unable };
    // Smaller pictures are nanosvg's: it draws them in less time than the platform takes to
    // read them.
    static constexpr int kLeastPixels = 64 * 1024;
    // The most pixels of a band made ahead: drawing one costs more than nanosvg's share of
    // it, but far less in all.
    static constexpr int kSlicePixels = 128 * 1024;
    virtual ~PlatformSvg() = default;
    // Begins reading the art file on the first call; Ready once draw() answers for it.
    virtual State read(const std::string& artId, const std::filesystem::path& file) = 0;
    // The rows [top, top + rows) of the picture stretched to w x h; nullptr when it cannot.
    virtual SurfacePtr draw(const std::string& artId, int w, int h, int top, int rows) = 0;
};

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
    // The platform's rasteriser, for every cache of the process; nullptr: nanosvg alone.
    static void usePlatformSvg(PlatformSvg* svg);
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
    // Whether show() can draw all of these without making one. Where the platform's
    // rasteriser makes art in its own time, those not made yet (and with no stand-in) are
    // queued ahead of everything else, and the frame that shows them is drawn once they are:
    // it waits, while input does not. Without one, always true.
    bool readyToShow(const std::vector<std::tuple<std::string, int, int>>& shown);
    static bool hasPlatformSvg();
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
    // With a renderer, a picture made ahead for a frame that waits for it (see readyToShow)
    // also goes into its texture here, a band per call, so that the frame has only to draw.
    bool rasteriseOneAhead(SDL_Renderer* renderer = nullptr);
    // The most pixels one call of rasteriseOneAhead makes.
    static constexpr int kSlicePixels = 32 * 1024;
    // Whether the workers have nothing of this cache's left to do.
    bool prefetchIdle();
    // Waits until everything queued is made; the caller rasterises what no worker has begun.
    void waitForPrefetches();
    // Rasterises these now, side by side on the workers and the caller, a big one in bands,
    // and returns once all are made: the art of a first frame. They are kept as if made
    // ahead, for show() to take. With a folder to keep them in, they are taken from there when
    // an earlier run kept them, and kept there for the next (see ArtOnDisk), in the form
    // `renderer` takes them up in as they are.
    void makeNow(SDL_Renderer* renderer,
                 const std::vector<std::tuple<std::string, int, int>>& wanted);
    void keepFirstFrameIn(std::shared_ptr<ArtOnDisk> kept) { firstFrame_ = std::move(kept); }
    // Whether the last run kept this picture of its first frame, which makeNow then takes.
    bool keptForFirstFrame(const std::string& artId, int w, int h) const;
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
    // Moves the key before everything queued, or queues it there unless a worker has it;
    // the caller holds the lock.
    void queueFirst(const Key& key);

    std::filesystem::path artDir_;
    uint64_t rasterisations_ = 0;
    LruTextures<Key, std::optional<SDL_Color>> textures_;
    std::map<std::string, std::string> sources_;
    std::set<std::string> failed_;
    std::shared_ptr<Ahead> ahead_;
    // The picture going into its texture a band at a time.
    struct Uploading {
        Key key;
        Raster raster;
        TexturePtr texture;
        int top = 0;
    };
    std::optional<Uploading> uploading_;
    bool uploadBand(SDL_Renderer* renderer, bool all);
    // The rows of a texture filled by one call of uploadBand.
    static constexpr int kUploadPixels = 128 * 1024;
    std::shared_ptr<ArtOnDisk> firstFrame_;
};

// Whether every pixel of the surface is fully opaque; `uniform` gets its one colour when all
// its pixels are the same.
bool isOpaque(SDL_Surface* surface, std::optional<SDL_Color>* uniform = nullptr);

// Art ids name files in the art folder: letters, digits, '_', '-' and '.', never a path.
bool isSafeArtId(const std::string& artId);

} // namespace engine::sdl
