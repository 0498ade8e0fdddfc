// One library file of any content: the loader either reads it or refuses it with an
// AssetError, whatever the bytes.
#include "assets/library_loader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    try {
        assets::loadLibraryFromString(xml, "fuzz.xml", assets::ArtFolder{LOCKROOM_FUZZ_ART_DIR});
    } catch (const assets::AssetError&) {
    }
    return 0;
}
