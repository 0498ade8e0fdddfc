#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace assets {

struct SvgSize {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Read;
    // Either side is empty when neither the root's own attribute nor its viewBox gives it.
    std::optional<double> w, h;
    std::string detail; // what went wrong, when unreadable
};

// The natural size of an SVG picture: the root's width and height, else its viewBox.
SvgSize readSvgSize(const std::filesystem::path& file);

} // namespace assets
