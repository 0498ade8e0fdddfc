// A catalogue feed of any content, read for one of the four categories (the first byte
// chooses which).
#include "extras/catalogue_feed.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string category = std::to_string(1 + data[0] % 4);
    std::string xml(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<extras::CatalogueEntry> entries =
        extras::readFeed(xml, extras::categoryElement(category));
    if (entries.size() > extras::FeedLimits::kEntries) {
        __builtin_trap(); // more entries kept than the limit
    }
    for (const extras::CatalogueEntry& e : entries) {
        if (e.icon.size() > extras::FeedLimits::kAddressBytes ||
            e.link.size() > extras::FeedLimits::kAddressBytes ||
            e.id.size() > extras::FeedLimits::kIdBytes ||
            e.title.size() > 4 * extras::FeedLimits::kTitleCharacters + 3) {
            __builtin_trap(); // a text kept longer than its limit
        }
    }
    return 0;
}
