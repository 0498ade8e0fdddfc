#include "text_wrap.h"

#include <algorithm>

namespace engine {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// The byte just past `count` characters from `at`, or `end`.
std::size_t pastCharacters(std::string_view text, std::size_t at, std::size_t end,
                           std::size_t count) {
    for (; at < end && count > 0; --count) {
        ++at;
        while (at < end && isContinuationByte(text[at])) {
            ++at;
        }
    }
    return at;
}

std::size_t charactersIn(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
}

// The lines of one paragraph, [at, end), which holds no newline.
void wrapParagraph(std::string_view text, std::size_t at, std::size_t end, int width,
                   const FitsIn& fits, std::vector<TextLine>& lines) {
    if (width <= 0 || at == end) {
        lines.push_back({at, end - at});
        return;
    }
    // A piece of twice the characters the last line held is measured, and a longer one
    // only while all of it fits: each character is measured a few times at most.
    std::size_t guess = 16;
    while (at < end) {
        std::size_t fitEnd = at;
        for (std::size_t ask = guess;; ask *= 2) {
            std::size_t pieceEnd = pastCharacters(text, at, end, ask);
            std::string_view piece = text.substr(at, pieceEnd - at);
            std::size_t fitting = fits(piece, width);
            fitEnd = pastCharacters(text, at, pieceEnd, fitting);
            if (fitEnd < pieceEnd || pieceEnd == end) {
                guess = std::max<std::size_t>(16, 2 * charactersIn(text.substr(at, fitEnd - at)));
                break;
            }
        }
        if (fitEnd == end) {
            lines.push_back({at, end - at});
            return;
        }
        std::size_t lineEnd = fitEnd;
        if (!isSpace(text[fitEnd])) {
            std::size_t space = fitEnd;
            while (space > at && !isSpace(text[space - 1])) {
                --space;
            }
            lineEnd = space > at ? space : std::max(fitEnd, pastCharacters(text, at, end, 1));
        }
        std::size_t next = lineEnd;
        while (lineEnd > at && isSpace(text[lineEnd - 1])) {
            --lineEnd;
        }
        while (next < end && isSpace(text[next])) {
            ++next;
        }
        lines.push_back({at, lineEnd - at});
        at = next;
    }
}

} // namespace

std::vector<TextLine> wrapText(std::string_view text, int width, const FitsIn& fits) {
    std::vector<TextLine> lines;
    std::size_t at = 0;
    for (;;) {
        std::size_t newline = text.find_first_of("\r\n", at);
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        wrapParagraph(text, at, end, width, fits, lines);
        if (newline == std::string_view::npos) {
            return lines;
        }
        at = newline + 1;
        if (text[newline] == '\r' && at < text.size() && text[at] == '\n') {
            ++at; // one break, as a file from another system writes it
        }
    }
}

} // namespace engine
