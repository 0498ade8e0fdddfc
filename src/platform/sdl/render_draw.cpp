#include "render_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {

Uint8 alphaByte(double alpha) {
    return Uint8(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

void drawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const Rect& local, const Matrix& m,
                 double alpha) {
    if (!texture) {
        return;
    }
    double sx = m.scaleX();
    double det = m.a * m.d - m.b * m.c;
    if (sx < 1e-9 || std::abs(det) < 1e-12) {
        return;
    }
    // The matrix as a rotation of a (possibly mirrored) scale: a negative determinant is
    // a vertical flip after the rotation, which with a half turn is the horizontal one.
    double sy = std::abs(det) / sx;
    double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
    Point c = m.apply(local.center());
    auto w = float(local.w * sx);
    auto h = float(local.h * sy);
    SDL_FRect dst{float(c.x) - w / 2, float(c.y) - h / 2, w, h};
    Uint8 a = alphaByte(alpha);
    SDL_SetTextureAlphaMod(texture, a);
    // An opaque texture is copied, unless it is faded or turned (its corners then show
    // what lies below).
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    bool blendNow = mode == SDL_BLENDMODE_NONE && (a < 255 || angle != 0);
    if (blendNow) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (angle == 0 && det > 0) {
        // Pictures are made at their shown size rounded to whole pixels; drawn at the exact
        // fraction, the software renderer would stretch them by less than a pixel, which
        // blurs them and costs several times a plain blit. A texture of another size (a
        // stand-in) is stretched to the box.
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (std::abs(float(tw) - w) < 1 && std::abs(float(th) - h) < 1) {
            dst = {std::floor(float(c.x) - float(tw) / 2 + 0.5f),
                   std::floor(float(c.y) - float(th) / 2 + 0.5f), float(tw), float(th)};
        }
        // The software renderer turns what it is asked to turn even by no angle, copying
        // the whole texture on each draw.
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, angle, nullptr,
                          det < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
    if (blendNow) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
}

namespace {

SDL_Color colorOf(uint32_t rgb, double alpha) {
    return {Uint8((rgb >> 16) & 0xFF), Uint8((rgb >> 8) & 0xFF), Uint8(rgb & 0xFF),
            alphaByte(alpha)};
}

// Triangles fanning out from the first point.
void fillFan(SDL_Renderer* renderer, const std::vector<Point>& pts, const Matrix& m,
             SDL_Color color) {
    if (pts.size() < 3 || color.a == 0) {
        return;
    }
    std::vector<SDL_Vertex> verts;
    verts.reserve(pts.size());
    for (const Point& p : pts) {
        Point q = m.apply(p);
        verts.push_back({{float(q.x), float(q.y)}, color, {0, 0}});
    }
    std::vector<int> indices;
    indices.reserve((pts.size() - 2) * 3);
    for (int i = 1; i + 1 < int(pts.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, verts.data(), int(verts.size()), indices.data(),
                       int(indices.size()));
}

std::vector<Point> corners(const Rect& r) {
    return {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
}

std::vector<Point> ellipseOutline(const Rect& r, const Matrix& m) {
    // Enough segments that the rim looks round at the size it is shown at.
    double radiusPx = std::max(r.w * m.scaleX(), r.h * m.scaleY()) / 2;
    int n = std::clamp(int(std::ceil(radiusPx * 2 * M_PI / 6)), 12, 128);
    Point c = r.center();
    std::vector<Point> pts;
    pts.reserve(n + 1);
    pts.push_back(c); // the fan's hub
    for (int i = 0; i <= n; ++i) {
        double t = 2 * M_PI * i / n;
        pts.push_back({c.x + r.w / 2 * std::cos(t), c.y + r.h / 2 * std::sin(t)});
    }
    return pts;
}

} // namespace

namespace {
// An upright rectangle is filled as one: the software renderer's triangle path works a
// pixel at a time, several times slower for a screen-sized dimmer.
bool fillUpright(SDL_Renderer* renderer, const Rect& local, const Matrix& m, SDL_Color color,
                 FadedFills* large) {
    if (m.b != 0 || m.c != 0) {
        return false;
    }
    if (color.a == 0) {
        return true;
    }
    Rect r = m.apply(local);
    SDL_FRect dst{float(r.x), float(r.y), float(r.w), float(r.h)};
    if (large && large->fill(dst, color)) {
        return true;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &dst);
    return true;
}
} // namespace

void fillRect(SDL_Renderer* renderer, const Rect& local, const Matrix& m, uint32_t rgb,
              double alpha, FadedFills* large) {
    if (!fillUpright(renderer, local, m, colorOf(rgb, alpha), large)) {
        fillFan(renderer, corners(local), m, colorOf(rgb, alpha));
    }
}

void fillShape(SDL_Renderer* renderer, const Shape& shape, const Matrix& m, double alpha,
               FadedFills* large) {
    if (!shape.fill()) {
        return;
    }
    SDL_Color color = colorOf(*shape.fill(), shape.fillAlpha() * alpha);
    switch (shape.shapeKind()) {
    case ShapeKind::Rect:
        if (!fillUpright(renderer, shape.box(), m, color, large)) {
            fillFan(renderer, corners(shape.box()), m, color);
        }
        break;
    case ShapeKind::Ellipse:
        fillFan(renderer, ellipseOutline(shape.box(), m), m, color);
        break;
    case ShapeKind::Polygon:
        fillFan(renderer, shape.points(), m, color);
        break;
    }
}

} // namespace engine::sdl
