#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace extras {

// One game of the catalogue feed, as read.
struct CatalogueEntry {
    std::string title, icon, link, id;
};

// What is kept of a feed, which comes from outside: ten games are shown, so a few hundred
// entries are plenty to choose from; a title is cut to a length a label can show, and an
// address or id longer than any real one is dropped rather than cut into another.
struct FeedLimits {
    static constexpr std::size_t kEntries = 500;
    static constexpr std::size_t kTitleCharacters = 200;
    static constexpr std::size_t kAddressBytes = 2048;
    static constexpr std::size_t kIdBytes = 32;
};

// The feed's element for a category, "1" to "4", or "".
std::string categoryElement(const std::string& category);

// The entries of one category, from every element of that name in document order, up to
// FeedLimits::kEntries; nothing for a malformed feed or an unknown element.
std::vector<CatalogueEntry> readFeed(const std::string& xml, const std::string& element);

} // namespace extras
