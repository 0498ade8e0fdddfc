#pragma once

#include <optional>
#include <string>

namespace engine::sdl {

// The SVG made to fill exactly w × h pixels, stretched on each axis on its own: art is
// drawn into its box whatever the picture's own aspect. nullopt when there is no <svg>
// root element to rewrite.
std::optional<std::string> svgStretchedTo(const std::string& svg, int w, int h);

} // namespace engine::sdl
