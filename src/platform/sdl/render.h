#pragma once

#include "platform/lookahead.h"
#include "platform/stage.h"
#include "render_art_cache.h"
#include "render_bitmap_cache.h"
#include "render_faded_fill.h"
#include "render_glow.h"
#include "render_text_cache.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

namespace engine::sdl {

// Draws a stage into an SDL renderer, in stage pixels: children over their parent's own
// content, alpha multiplied down the tree, masks clipping the children.
class StageRenderer {
public:
    StageRenderer(SDL_Renderer* renderer, std::filesystem::path artDir);
    StageRenderer(const StageRenderer&) = delete;
    StageRenderer& operator=(const StageRenderer&) = delete;

    // Draws over what the target holds; clearing and presenting are the caller's. Art shown
    // at a new size (the stage resized, a door swinging open) is drawn from its texture at
    // another size, scaled, while the new size is rasterised on the workers: a frame waits
    // only for art it has never shown. drewStandIns() says whether this frame did so; once
    // standInsReady(), a frame drawn again is sharp.
    void draw(const Stage& stage);
    bool drewStandIns() const { return standInsDrawn_ > 0; }
    bool standInsReady() { return art_.standInsReady(); }
    // A lost render device takes every texture with it; they are made again as needed.
    void handleEvent(const SDL_Event& e);
    void dropTextures();

    // Has the art that the stage may show one step from now rasterised on the workers (see
    // artAhead, and the reach, when set), within the cache's bound for pixels made ahead.
    // Cheap when the stage has not changed since the last call. Returns how many pictures
    // were queued.
    size_t prefetchAhead(const Stage& stage);
    void setReach(Reach reach) { reach_ = std::move(reach); }
    // Without workers (the web build), makes one picture queued ahead; see ArtCache.
    bool rasteriseOneAhead() { return art_.rasteriseOneAhead(renderer_); }
    // Rasterises the art the stage shows now on the workers, in parallel, and waits: the
    // first frame of a screen whose art nobody made ahead.
    void prepareShown(const Stage& stage);
    // Whether a frame drawn now finds all its art made. Where the platform makes art in its own
    // time (the browser), the art missing is made first and the frame waits for it; elsewhere
    // a frame makes what it lacks, and this is always true.
    bool readyToDraw(const Stage& stage);
    ArtCache& art() { return art_; }
    TextCache& text() { return text_; }

    // Rasterisations that held up a frame (those made ahead are not counted).
    uint64_t artRasterisations() const { return art_.rasterisations(); }
    uint64_t glowBuilds() const { return glow_.builds(); }

private:
    struct PixelBox {
        int x0, y0, x1, y1;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // The screen area drawing is cut to; none: the whole target.
    using ClipArea = std::optional<PixelBox>;

    void drawObject(const DisplayObject& o, const Matrix& parent, double parentAlpha,
                    ClipArea clip);
    void drawBody(const DisplayObject& o, const Matrix& m, double alpha, ClipArea clip);
    void drawContent(const DisplayObject& o, const Matrix& m, double alpha);
    void useClip(const ClipArea& clip);
    static ClipArea intersect(const ClipArea& clip, const Rect& screen);

    SDL_Renderer* renderer_;
    ArtCache art_;
    TextCache text_;
    BitmapCache bitmaps_;
    GlowCache glow_;
    FadedFills fills_;
    const Stage* stage_ = nullptr;
    // The clip set on the renderer; unknown after a change of render target.
    std::optional<ClipArea> applied_;
    std::optional<uint64_t> aheadOf_;
    Reach reach_;
    int standInsDrawn_ = 0;
};

} // namespace engine::sdl
