#pragma once

#include <optional>
#include <string>

namespace engine::sdl {

// The SVG made to fill exactly w × h pixels, stretched on each axis on its own: art is
// drawn into its box whatever the picture's own aspect. nullopt when there is no <svg>
// root element to rewrite.
std::optional<std::string> svgStretchedTo(const std::string& svg, int w, int h);
// The rows top..top+rows of that picture as an SVG of their own, w × rows pixels: bands of
// one big picture are rasterised side by side on several threads.
std::optional<std::string> svgBandOf(const std::string& svg, int w, int h, int top, int rows);

} // namespace engine::sdl
