// A picture file of any content: its size is read, or it is found unreadable.
#include "assets/svg_size.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader takes a file; one per process, written afresh for each input.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("lockroom_fuzz_" + std::to_string(::getpid()) + ".svg");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    assets::SvgSize s = assets::readSvgSize(file);
    if (s.status == assets::SvgSize::Status::Missing) {
        __builtin_trap(); // the file was just written
    }
    return 0;
}
