/*
 * Strict parsers that turn text from asset files into values, returning nothing unless the whole
 * text fits the form. The larger forms rest on the smaller ones: points cuts its text into pairs
 * and hands each coordinate to number, and frameRange hands both its sides to integer. No state is
 * kept between calls, and failure is told only by the empty result, so the caller words the
 * message.
 */
#include "xml_values.h"

#include <charconv>
#include <locale>
#include <sstream>
#include <string>

namespace assets::values {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Settles the form before any conversion, since the conversions in number would also accept an
// exponent such as "1e5". One dot at most and at least one digit: "5." and ".5" pass, while "-",
// "." and "+5" do not.
bool isPlainDecimal(std::string_view t) {
    size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    size_t digits = 0;
    bool dot = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) {
            ++digits;
        } else if (t[i] == '.' && !dot) {
            dot = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

int hexDigit(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::optional<double> number(std::string_view text) {
    if (!isPlainDecimal(text)) {
        return std::nullopt;
    }
    double v = 0;
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A number too large for a double, such as one of 400 digits, has a good form but is refused
    // here.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
#else
    // Emscripten's libc++ has no floating-point from_chars; a stream in the classic locale
    // reads the same plain decimals, whatever locale the program runs in.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    // Anything left in the stream after the number means the text was not read whole.
    if (!(in >> v) || in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
#endif
    return v;
}

std::optional<int> integer(std::string_view text) {
    size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
    // Stops the empty text and a lone "-", which the digit loop below would let through.
    if (text.size() == start) {
        return std::nullopt;
    }
    for (size_t i = start; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            return std::nullopt;
        }
    }
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The digits are known to be good by now, so this catches a value outside the range of int.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

std::optional<FrameRange> frameRange(std::string_view text) {
    // A leading '-' belongs to the first number, so "-2" reads as one frame below 1.
    size_t dash = text.find('-', 1);
    if (dash == std::string_view::npos) {
        auto n = integer(text);
        if (!n) {
            return std::nullopt;
        }
        return FrameRange{*n, *n};
    }
    // "5-12" gives 5 and 12, and "-2-4" gives -2 and 4. An open end such as "5-" leaves integer an
    // empty text, which it refuses.
    auto first = integer(text.substr(0, dash));
    auto last = integer(text.substr(dash + 1));
    if (!first || !last) {
        return std::nullopt;
    }
    return FrameRange{*first, *last};
}

std::optional<uint32_t> colour(std::string_view text) {
    // The fixed length keeps out the short form "#fff" and forms with an alpha part.
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    uint32_t v = 0;
    for (size_t i = 1; i < 7; ++i) {
        int d = hexDigit(text[i]);
        if (d < 0) {
            return std::nullopt;
        }
        // Each digit moves the earlier ones up by four bits, so "#ff8000" ends as 0xff8000; six
        // digits fill 24 bits and cannot overflow.
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return v;
}

std::optional<bool> boolean(std::string_view text) {
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return std::nullopt;
}

std::optional<std::vector<engine::Point>> points(std::string_view text) {
    std::vector<engine::Point> out;
    size_t i = 0;
    while (true) {
        while (i < text.size() && isSpace(text[i])) {
            ++i;
        }
        if (i == text.size()) {
            break;
        }
        size_t end = i;
        while (end < text.size() && !isSpace(text[end])) {
            ++end;
        }
        std::string_view pair = text.substr(i, end - i);
        // Split at the first comma: in "1,2,3" the second part is "2,3", which number refuses. A
        // space after the comma fails too, because it ends the pair early.
        size_t comma = pair.find(',');
        if (comma == std::string_view::npos) {
            return std::nullopt;
        }
        auto x = number(pair.substr(0, comma));
        auto y = number(pair.substr(comma + 1));
        if (!x || !y) {
            return std::nullopt;
        }
        out.push_back({*x, *y});
        i = end;
    }
    if (out.empty()) {
        return std::nullopt;
    }
    return out;
}

} // namespace assets::values
