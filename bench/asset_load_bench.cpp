// What a big or deep library costs to load and to build: one clip of 10,000 to 40,000
// named shapes (the library read and checked, then an instance of it built, as start-up
// does), and a library of classes nested 15,000 deep (refused). The cost of a clip should
// grow as its size does: twice the shapes, about twice the time. Then the game's own library,
// read from its XML and from its compiled form.
//   asset_load_bench
#include "assets/asset_error.h"
#include "assets/asset_paths.h"
#include "assets/compiled_library.h"
#include "assets/library_loader.h"
#include "game/start_up.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string wideClip(int shapes) {
    std::string xml = "<library><clip name=\"Wide\"><layer>";
    for (int i = 0; i < shapes; ++i) {
        xml += "<shape name=\"s" + std::to_string(i) + "\" kind=\"rect\" w=\"4\" h=\"4\" x=\"" +
               std::to_string(i % 800) + "\"/>";
    }
    return xml + "</layer></clip></library>";
}

std::string deepClasses(int levels) {
    std::string xml = "<library>";
    for (int i = 1; i <= levels; ++i) {
        xml += "<clip name=\"C" + std::to_string(i) + "\">";
        if (i < levels) {
            xml += "<layer><clip class=\"C" + std::to_string(i + 1) + "\"/></layer>";
        }
        xml += "</clip>";
    }
    return xml + "</library>";
}

} // namespace

int main() {
    const assets::ArtFolder noArt{"."};
    std::printf("asset_load: one clip of N named shapes, loaded, then built\n");
    for (int shapes : {10000, 20000, 40000}) {
        const std::string xml = wideClip(shapes);
        auto start = Clock::now();
        engine::ClipLibrary library = assets::loadLibraryFromString(xml, "wide.xml", noArt);
        double loadMs = msSince(start);
        start = Clock::now();
        auto clip = library.create("Wide");
        double buildMs = msSince(start);
        std::printf("  %6d shapes: loaded in %8.1f ms, built in %8.1f ms (%zu children)\n", shapes,
                    loadMs, buildMs, clip ? clip->numChildren() : size_t(0));
    }
    auto start = Clock::now();
    try {
        assets::loadLibraryFromString(deepClasses(15000), "deep.xml", noArt);
        std::printf("  classes nested 15,000 deep: loaded in %.1f ms (not refused)\n",
                    msSince(start));
    } catch (const assets::AssetError&) {
        std::printf("  classes nested 15,000 deep: refused in %.1f ms\n", msSince(start));
    }

    // The game's own library, as a start reads it: from its XML, read and checked, and from
    // its compiled form, its key checked against the XML.
    const assets::AssetPaths paths = assets::assetPathsAt(LOCKROOM_ASSET_DIR);
    start = Clock::now();
    std::optional<engine::ClipLibrary> library =
        game::startUp(paths, "asset_load_bench", std::cerr);
    const double xmlMs = msSince(start);
    if (library) {
        const std::string compiled = assets::compileLibrary(
            *library, assets::libraryKey(assets::readLibrarySources(paths.library)));
        start = Clock::now();
        std::optional<engine::ClipLibrary> read = assets::readCompiledLibrary(
            compiled, assets::libraryKey(assets::readLibrarySources(paths.library)));
        const double compiledMs = msSince(start);
        std::printf("the game's library (%zu classes): from its XML %.1f ms, from its compiled "
                    "form (%zu bytes) %.1f ms%s\n",
                    library->classNames().size(), xmlMs, compiled.size(), compiledMs,
                    read ? "" : " (NOT READ)");
    }
    return 0;
}
