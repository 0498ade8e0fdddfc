#pragma once

#include <string>
#include <vector>

namespace extras {

// One game of the catalogue feed, as read.
struct CatalogueEntry {
    std::string title, icon, link, id;
};

// The feed's element for a category, "1" to "4", or "".
std::string categoryElement(const std::string& category);

// The entries of one category, from every element of that name in document order; nothing
// for a malformed feed or an unknown element.
std::vector<CatalogueEntry> readFeed(const std::string& xml, const std::string& element);

} // namespace extras
