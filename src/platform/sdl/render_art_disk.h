#pragma once

#include "render_handles.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

// The pictures of a program's first frame, kept on disk between its runs, so that the next
// start shows them without rasterising (a full-screen backdrop costs tens of milliseconds of
// every CPU there is, and more the larger the screen). A picture kept is used only when it was
// made from the same SVG text, at the same size, by the same program and SDL_image; otherwise
// it is made again and replaces the one kept. SDL_image is named by the file it was loaded
// from, so that a start takes what was kept without loading it. Anything wrong with the folder or a
// file only means the picture is rasterised, as without the folder.
class ArtOnDisk {
public:
    explicit ArtOnDisk(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // Reads every picture kept, checked against the SVGs in `artDir` as they are now, so that
    // read() takes them from memory: a program does it while its window opens.
    void readAhead(const std::filesystem::path& artDir);
    // Whether readAhead found any picture to take; of this art at this size.
    bool hasReadAhead();
    bool hasReadAhead(const std::string& artId, int w, int h);
    // The pixels kept for this art, made from `svg` at w x h, or null. Safe on any thread.
    SurfacePtr read(const std::string& artId, const std::string& svg, int w, int h);
    // Keeps these pixels, made from `svg`, for the next run. Safe on any thread.
    void write(const std::string& artId, const std::string& svg, SDL_Surface* pixels);
    // Removes the pictures kept of any other art or size: the folder holds one first frame.
    // What was read ahead and not taken goes too.
    void keepOnly(const std::set<std::string>& fileNames);
    static std::string fileName(const std::string& artId, int w, int h);

private:
    // What a kept picture must have been made by and from, besides its size: the SVG text,
    // this program and the SDL_image file that rasterised it.
    static uint64_t madeFrom(const std::string& svg, const std::string& rasteriser);
    // The SDL_image file the pictures kept were rasterised with, as the folder names it.
    const std::string& keptRasteriser();

    SurfacePtr readFile(const std::string& fileName, int w, int h, uint64_t madeFrom) const;

    std::filesystem::path dir_;
    struct ReadAhead {
        uint64_t madeFrom = 0;
        SurfacePtr pixels;
    };
    std::mutex mutex_;
    std::map<std::string, ReadAhead> readAhead_; // by file name
    std::string rasteriser_;
    bool rasteriserRead_ = false;
};

// This program and these files (libraries, fonts) as they are installed now, by their paths and
// what the file system says of them: a rebuilt or upgraded one may draw otherwise. The files
// are named, not loaded, so that a start checks what it kept without loading them.
uint64_t installedIdentity(const std::vector<std::string>& files);

// A file's bytes; empty when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);
// Writes `file` whole beside it, then puts it in its place: a program starting meanwhile reads
// the old file or the new one, never half of one. Nothing is left behind when it fails.
void writeWhole(const std::filesystem::path& file, std::initializer_list<std::string_view> pieces);

} // namespace engine::sdl
