/*
 * Checks where wrapped text breaks and how much measuring that costs. `wrapText` is given a
 * function that says how many characters of a piece fit in a width; Monospace supplies one with
 * simple arithmetic and keeps a count of the work asked of it.
 */
#include "platform/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A font of ten pixels a character that counts the characters it is asked to measure.
struct Monospace {
    std::size_t measured = 0;
    FitsIn fits() {
        // Holds a pointer to this font, which must therefore outlive the function. A width of 35
        // has room for 3 characters.
        return [this](std::string_view piece, int width) {
            std::size_t characters = 0;
            for (char c : piece) {
                // In UTF-8 the bytes after a character's first have 10 as their top bits; leaving
                // them out counts a two-byte letter once.
                characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            }
            // Counts the whole piece, even the part that does not fit, so handing over long pieces
            // shows up as cost.
            measured += characters;
            return std::min(characters, static_cast<std::size_t>(width / 10));
        };
    }
};

std::vector<std::string> wrapped(const std::string& text, int width) {
    Monospace font;
    std::vector<std::string> out;
    for (const TextLine& line : wrapText(text, width, font.fits())) {
        // A line is a start and a length within the text, in bytes.
        out.push_back(text.substr(line.start, line.length));
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(TextWrap, BreaksAtSpacesAtNewlinesAndInsideAWordOnlyWhenItIsWiderThanALine) {
    struct Case {
        const char* what;
        std::string text;
        int width;
        Lines lines;
    };
    // At width 100 ten characters fit: "the brass" is 9 and adding " key" would make 13. At width
    // 5 none fit, yet a line still takes one, or wrapping would never move on. Empty text gives
    // one empty line, not none.
    for (const Case& c : {
             Case{"a line that fits", "the key", 100, {"the key"}},
             {"at the last space that fits",
              "the brass key turns",
              100,
              {"the brass", "key turns"}},
             {"the spaces of a break are left out", "one   two", 40, {"one", "two"}},
             {"a word wider than a line", "abcdefghijklm", 50, {"abcde", "fghij", "klm"}},
             {"newlines, blank lines kept", "a\n\nb\r\nc", 100, {"a", "", "b", "c"}},
             {"a line takes at least one character", "ab", 5, {"a", "b"}},
             {"two-byte letters are characters",
              "\u00e9\u00e9\u00e9\u00e9",
              20,
              {"\u00e9\u00e9", "\u00e9\u00e9"}},
             {"width 0 breaks at newlines only", "a long line\nnext", 0, {"a long line", "next"}},
             {"nothing", "", 100, {""}},
         }) {
        EXPECT_EQ(wrapped(c.text, c.width), c.lines) << c.what;
    }
}

TEST(TextWrap, MeasuresEachCharacterAFewTimesHoweverLongTheText) {
    // A game name of 100,000 characters in a label 120 pixels wide: 8,334 lines.
    struct Case {
        const char* what;
        std::string text;
    };
    std::string words;
    while (words.size() < 100000) {
        words += "attic ";
    }
    for (const Case& c : {Case{"words", words}, {"one long word", std::string(100000, 'a')}}) {
        Monospace font;
        std::vector<TextLine> lines = wrapText(c.text, 120, font.fits());
        EXPECT_GT(lines.size(), 8000u) << c.what;
        // The limit is about 500,000. Measuring all the remaining text for each line would come to
        // some 400 million.
        EXPECT_LT(font.measured, 5 * c.text.size())
            << c.what << ": measured " << font.measured << " characters of " << c.text.size();
    }
}

} // namespace
