#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

// One line of wrapped text: where it starts in the text and how many bytes it takes, the
// spaces it was broken at left out.
struct TextLine {
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const TextLine&) const = default;
};

// How many whole characters from the start of a piece of UTF-8 text fit in a width of
// pixels: what wrapping needs of a font.
using FitsIn = std::function<std::size_t(std::string_view text, int width)>;

// Breaks UTF-8 text into lines at most `width` pixels wide: at each newline; else after the
// last space or tab that lets the line fit; inside a word only when the word alone is wider
// than a line, and never fewer than one character a line. A `width` of 0 breaks at newlines
// only. `fits` is asked about pieces little longer than the line it finds, so wrapping costs
// what the length of the text does, not its square.
std::vector<TextLine> wrapText(std::string_view text, int width, const FitsIn& fits);

} // namespace engine
