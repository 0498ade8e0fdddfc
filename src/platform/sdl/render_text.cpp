#include "render_text.h"

#include "font_library.h"
#include "platform/text_wrap.h"
#include "render_draw.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

double alignedX(TextAlign align, double box, double content) {
    switch (align) {
    case TextAlign::Center:
        return (box - content) / 2;
    case TextAlign::Right:
        return box - content;
    case TextAlign::Left:
        break;
    }
    return 0;
}

// What of the renderer's drawing area is not clipped away, in its drawing coordinates.
Rect visibleArea(SDL_Renderer* renderer) {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    Rect area{0, 0, double(viewport.w), double(viewport.h)};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        area = {double(clip.x), double(clip.y), double(clip.w), double(clip.h)};
    }
    return area;
}

// Where the caret stands: after the end of the last line, in the last row.
void drawCaret(SDL_Renderer* renderer, TTF_Font* font, const TextField& field,
               const TextRequest& req, const std::vector<TextLine>& lines, double top,
               double blockBottom, double k, const Matrix& m, double alpha) {
    double lineH = fontLibrary()->height(font) / k;
    double x, y;
    if (req.text.empty()) {
        x = alignedX(req.align, field.boxWidth(), 0);
        y = (field.boxHeight() - lineH) / 2;
    } else {
        const TextLine& last = lines.back();
        int lastW = 0;
        if (last.length > 0) {
            std::string text = req.text.substr(last.start, last.length);
            fontLibrary()->size(font, text.c_str(), &lastW, nullptr);
        }
        x = alignedX(req.align, field.boxWidth(), lastW / k) + lastW / k;
        y = std::max(top, blockBottom - lineH);
    }
    double w = std::max(1.0 / m.scaleX(), field.style().size / 16);
    x = std::min(x, field.boxWidth() - w);
    fillRect(renderer, {x, y, w, lineH}, m, field.style().color, alpha);
}

} // namespace

void drawTextField(SDL_Renderer* renderer, TextCache& cache, const TextField& field,
                   const Matrix& m, double alpha, Caret caret) {
    // Font pixels per local unit: the text is laid out at the size it is shown at.
    double k = m.scaleY();
    if (k < 1e-6 || m.scaleX() < 1e-6) {
        return;
    }
    const TextStyle& style = field.style();
    TextRequest req;
    req.text = field.text();
    req.pixelSize = int(std::lround(style.size * k));
    req.color = style.color & 0xFFFFFF;
    req.wrapPixels = std::max(0, int(std::lround(field.boxWidth() * k)));
    req.weight = style.bold ? FontWeight::Bold : FontWeight::Regular;
    req.align = style.align;
    if (req.pixelSize < 1) {
        return;
    }
    const TextLayout* layout = cache.layout(req);
    if (!layout) {
        return;
    }
    const std::vector<TextLine>& lines = layout->lines;

    // Rows as SDL_ttf lays out wrapped text: the first a font's height (or its line skip,
    // if more), each further one a line skip lower; the block centred in the box's height.
    double skip = layout->lineSkip / k;
    double rowH = std::max(layout->height, layout->lineSkip) / k;
    double blockH = lines.empty() ? 0 : rowH + skip * double(lines.size() - 1);
    double top = (field.boxHeight() - blockH) / 2;

    // Only the rows on screen are drawn: a text of many lines costs what it shows. Lines
    // wider than the box only come without wrapping, and are then never left out.
    Rect visible = visibleArea(renderer);
    double margin = style.size;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        double y = top + skip * double(i);
        Rect row = req.wrapPixels > 0 ? Rect{-margin, y, field.boxWidth() + 2 * margin, rowH}
                                      : Rect{-1e9, y, 2e9, rowH};
        if (line.length == 0 || !m.apply(row).intersects(visible)) {
            continue;
        }
        TextRequest one = req;
        one.text = req.text.substr(line.start, line.length);
        one.wrapPixels = 0;
        one.align = TextAlign::Left;
        if (TextImage img = cache.image(renderer, one); img.texture) {
            double lw = img.w / k, lh = img.h / k;
            drawTexture(renderer, img.texture,
                        {alignedX(style.align, field.boxWidth(), lw), y, lw, lh}, m, alpha);
        }
    }
    if (caret == Caret::Shown) {
        if (TTF_Font* font = cache.font(req.pixelSize, req.weight)) {
            drawCaret(renderer, font, field, req, lines, top, top + blockH, k, m, alpha);
        }
    }
}

} // namespace engine::sdl
