// A catalogue feed of any content, read for one of the four categories (the first byte
// chooses which).
#include "extras/catalogue_feed.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string category = std::to_string(1 + data[0] % 4);
    std::string xml(reinterpret_cast<const char*>(data + 1), size - 1);
    extras::readFeed(xml, extras::categoryElement(category));
    return 0;
}
