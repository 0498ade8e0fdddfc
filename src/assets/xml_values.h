#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The plain value forms of the asset library: each parser takes the whole text or nothing.
namespace assets::values {

// A plain decimal: "12", "-3.5", ".25". No exponent, no "inf", no spaces.
std::optional<double> number(std::string_view text);
// A whole number, possibly negative, so that "frame -1" can be reported as below 1.
std::optional<int> integer(std::string_view text);

struct FrameRange {
    int first = 1;
    int last = 1;
};
// "N" or "N-M", as written: bounds and order are the caller's to judge.
std::optional<FrameRange> frameRange(std::string_view text);

// "#rrggbb" as 0xrrggbb.
std::optional<uint32_t> colour(std::string_view text);
// "true" or "false".
std::optional<bool> boolean(std::string_view text);
// "x,y x,y ..." with at least one point.
std::optional<std::vector<engine::Point>> points(std::string_view text);

} // namespace assets::values
