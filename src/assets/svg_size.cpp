/*
 * Finds the natural size of an SVG picture in pixels from its root element alone. The checks run
 * in order: the file is there, it is within the size limit, it parses, its root is an svg element
 * and no second one follows. The first check that fails sets the status and ends the read. After
 * them the root's width and height are turned into pixels, and the viewBox fills in whichever side
 * they left open.
 */
#include "svg_size.h"

#include "platform/asset_limits.h"

#include "xml_document.h"
#include "xml_values.h"

#include <pugixml.hpp>

#include <array>
#include <string_view>
#include <system_error>
#include <utility>

namespace assets {

namespace {

// Pixels per unit at the 96 dpi that SVG renderers assume.
std::optional<double> pixelsPer(std::string_view unit) {
    // The match is exact and minds case, so "PX", "%" and "em" find no entry. With "mm", a length
    // of 20 becomes 20 * 96 / 25.4, about 75.6 pixels.
    static constexpr std::array<std::pair<std::string_view, double>, 7> units{{
        {"", 1.0},
        {"px", 1.0},
        {"pt", 96.0 / 72.0},
        {"pc", 16.0},
        {"in", 96.0},
        {"cm", 96.0 / 2.54},
        {"mm", 96.0 / 25.4},
    }};
    for (auto& [name, px] : units) {
        if (unit == name) {
            return px;
        }
    }
    return std::nullopt;
}

// A length such as "800", "800px" or "20mm"; percentages and the like tell no size.
std::optional<double> length(std::string_view text) {
    // The last digit or dot ends the number and the rest is the unit: "800px" splits into "800"
    // and "px". Text without either, the empty text included, is no length.
    size_t end = text.find_last_of("0123456789.");
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    auto value = values::number(text.substr(0, end + 1));
    auto scale = pixelsPer(text.substr(end + 1));
    if (!value || !scale || *value <= 0) {
        return std::nullopt;
    }
    return *value * *scale;
}

// Spaces and commas separate alike, so "0 0 640 480" and "0,0,640,480" give the same box. The
// origin may be negative, but width and height must be above 0.
std::optional<std::array<double, 4>> viewBox(std::string_view text) {
    std::array<double, 4> out{};
    size_t n = 0;
    size_t i = 0;
    auto separator = [](char c) {
        return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
    };
    while (i < text.size()) {
        while (i < text.size() && separator(text[i])) {
            ++i;
        }
        size_t end = i;
        while (end < text.size() && !separator(text[end])) {
            ++end;
        }
        // Only separators were left, so the text is used up.
        if (end == i) {
            break;
        }
        auto v = values::number(text.substr(i, end - i));
        // A fifth number is refused before it could be written past the end of the array.
        if (!v || n == out.size()) {
            return std::nullopt;
        }
        out[n++] = *v;
        i = end;
    }
    if (n != out.size() || out[2] <= 0 || out[3] <= 0) {
        return std::nullopt;
    }
    return out;
}

} // namespace

SvgSize readSvgSize(const std::filesystem::path& file) {
    SvgSize out;
    std::error_code ec;
    // A directory ends as Missing, like a path that leads nowhere; other errors of the lookup are
    // Unreadable.
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (ec && ec != std::errc::no_such_file_or_directory) {
            out.status = SvgSize::Status::Unreadable;
            out.detail = ec.message();
            return out;
        }
        out.status = SvgSize::Status::Missing;
        return out;
    }
    // Measured before parsing, so that a file over the limit is not loaded into memory.
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec || bytes > engine::AssetLimits::kPicture) {
        out.status = SvgSize::Status::Unreadable;
        out.detail =
            ec ? ec.message()
               : engine::AssetLimits::tooLarge(bytes, engine::AssetLimits::kPicture, "a picture");
        return out;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    if (!parsed) {
        out.status = SvgSize::Status::Unreadable;
        out.detail = parsed.description();
        return out;
    }
    pugi::xml_node root = doc.document_element();
    std::string_view rootName = root.name();
    // pugixml leaves the namespace prefix in the name, so a root written as "svg:svg" has to pass
    // too.
    if (rootName != "svg" && !rootName.ends_with(":svg")) {
        out.status = SvgSize::Status::Unreadable;
        out.detail = "its root element is <" + std::string(rootName) + ">, not <svg>";
        return out;
    }
    if (pugi::xml_node after = elementAfterRoot(root)) {
        out.status = SvgSize::Status::Unreadable;
        out.detail = "a second root element <" + std::string(after.name()) + "> after <svg>";
        return out;
    }
    out.w = length(root.attribute("width").value());
    out.h = length(root.attribute("height").value());
    // With both sides at "100%", a viewBox of "0 0 640 480" gives 640 by 480. A side that is still
    // empty afterwards leaves the status at Read.
    if (!out.w || !out.h) {
        if (auto box = viewBox(root.attribute("viewBox").value())) {
            out.w = out.w ? out.w : (*box)[2];
            out.h = out.h ? out.h : (*box)[3];
        }
    }
    return out;
}

} // namespace assets
