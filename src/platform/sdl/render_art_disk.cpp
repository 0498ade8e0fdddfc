/*
 * Keeps drawn pictures as files of a fixed header followed by their raw pixel rows, and gives them
 * back when the hash in the header still matches. write() stores a picture under a hash of its SVG
 * text, the program and the SDL_image file in use, and notes that file's name in the folder. In a
 * later run readAhead() recomputes the hash from the noted name and fills a map under the mutex.
 * read() takes from that map first and falls back to the file, and keepOnly() clears out the rest.
 */
#include "render_art_disk.h"

#include "platform/download/image_library.h"

#if defined(__linux__)
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <system_error>

namespace engine::sdl {

namespace {

// "A Lockroom picture", and the version of this layout.
constexpr std::array<char, 8> kMagic{'L', 'R', 'P', 'I', 'C', 'T', '0', '1'};
constexpr const char* kExtension = ".pixels";

// Written and read as plain memory, 32 bytes in the machine's own byte order. If the fields
// change, kMagic has to change with them, or files of the old layout would be read as the new one.
struct Header {
    std::array<char, 8> magic = kMagic;
    uint64_t madeFrom = 0;
    int32_t w = 0, h = 0;
    uint32_t format = 0; // an SDL_PixelFormatEnum of 32 bits a pixel
    uint32_t pitch = 0;  // bytes a row: w * 4, rows one after the other
};

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a, a byte at a time. Passing the result back in as `hash` carries on the same hash over
// several pieces, so the order of the pieces counts.
uint64_t hashed(uint64_t hash, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        hash = (hash ^ p[i]) * kFnvPrime;
    }
    return hash;
}

// The file SDL_image was loaded from, which this run rasterises with: loaded here if it is not
// yet. Empty when it cannot be loaded, and then nothing is rasterised.
std::string rasteriserFile() {
    // Worked out once a run, on the first call; a failure to load is remembered as well.
    static const std::string file = [] {
        const download::ImageFunctions* img = download::imageLibrary();
        if (!img) {
            return std::string();
        }
#if defined(__linux__)
        // dladdr finds the shared object that holds a given address, so a function of SDL_image
        // leads to the path of its file.
        Dl_info library{};
        if (dladdr(reinterpret_cast<void*>(img->loadSizedSvg), &library) != 0 &&
            library.dli_fname) {
            return std::string(library.dli_fname);
        }
#endif
        return std::string("linked");
    }();
    return file;
}

} // namespace

uint64_t installedIdentity(const std::vector<std::string>& files) {
    uint64_t hash = kFnvOffset;
    // The names go in before anything the file system says, so a file that cannot be found still
    // counts by its name.
    for (const std::string& file : files) {
        hash = hashed(hash, file.data(), file.size());
        // One more byte after each name parts it from the next: {"ab", "c"} and {"a", "bc"} hash
        // differently.
        hash = hashed(hash, "", 1);
    }
#if defined(__linux__)
    auto addFile = [&](const char* path) {
        struct stat st {};
        // Contents are not read. A file replaced by a rename shows by its inode, one rewritten in
        // place by its size or time. A path that stat refuses adds nothing here.
        if (stat(path, &st) == 0) {
            hash = hashed(hash, &st.st_dev, sizeof st.st_dev);
            hash = hashed(hash, &st.st_ino, sizeof st.st_ino);
            hash = hashed(hash, &st.st_size, sizeof st.st_size);
            hash = hashed(hash, &st.st_mtim.tv_sec, sizeof st.st_mtim.tv_sec);
            hash = hashed(hash, &st.st_mtim.tv_nsec, sizeof st.st_mtim.tv_nsec);
        }
    };
    addFile("/proc/self/exe");
    for (const std::string& file : files) {
        addFile(file.c_str());
    }
    // Where the dynamic loader looks decides which file a name loads.
    for (const char* variable : {"LD_LIBRARY_PATH", "LD_PRELOAD"}) {
        // A variable that is unset hashes like one set to nothing.
        const char* value = std::getenv(variable);
        const std::string_view said = value ? value : "";
        hash = hashed(hash, said.data(), said.size());
        hash = hashed(hash, "", 1);
    }
#endif
    return hash;
}

namespace {

// The file that names the SDL_image the kept pictures were rasterised with.
constexpr const char* kRasteriserFile = "rasterised-with";
constexpr size_t kMostPathBytes = 4096;

// Rows must follow each other without padding, because the pixels are written and read as one
// block of pitch * h bytes; and they must be reachable without locking the surface.
bool keepable(const SDL_Surface* s) {
    return s && s->format->BytesPerPixel == 4 && s->pitch == s->w * 4 && !SDL_MUSTLOCK(s);
}

} // namespace

uint64_t ArtOnDisk::madeFrom(const std::string& svg, const std::string& rasteriser) {
    return hashed(installedIdentity({rasteriser}), svg.data(), svg.size());
}

// Takes the mutex itself, so callers must not hold it: std::mutex cannot be locked twice by one
// thread.
const std::string& ArtOnDisk::keptRasteriser() {
    std::lock_guard lock(mutex_);
    if (!rasteriserRead_) {
        // Set before the file is opened, so that a missing or overlong name is not looked for
        // again and rasteriser_ stays empty until write() sets it.
        rasteriserRead_ = true;
        std::ifstream in(dir_ / kRasteriserFile, std::ios::binary);
        std::string line;
        if (in && std::getline(in, line) && line.size() <= kMostPathBytes) {
            rasteriser_ = line;
        }
    }
    return rasteriser_;
}

// "tree" at 640 by 480 gives "tree.640x480.pixels". This is also the key of readAhead_, and
// readAhead() takes the name apart again, so the two must agree.
std::string ArtOnDisk::fileName(const std::string& artId, int w, int h) {
    return artId + "." + std::to_string(w) + "x" + std::to_string(h) + kExtension;
}

namespace {

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, CloseFile>;

// Read and written in as few calls as there can be: a stream's buffer moves a few kilobytes a
// call, which for a kept picture of megabytes was most of the time taken to keep or read it
// (in a browser's file system, each call made the file's storage grow anew).
bool readExactly(std::FILE* f, void* into, size_t bytes) {
    return std::fread(into, 1, bytes, f) == bytes;
}

} // namespace

void writeWhole(const std::filesystem::path& file, std::initializer_list<std::string_view> pieces) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path part = file;
#if defined(__linux__)
    // The process id keeps two programs that write the same picture from sharing one unfinished
    // file.
    part += "." + std::to_string(getpid()) + ".part";
#else
    part += ".part";
#endif
    bool written = false;
    if (FilePtr out{std::fopen(part.c_str(), "wb")}) {
        // Has to come before any other operation on the stream.
        std::setvbuf(out.get(), nullptr, _IONBF, 0);
        written = true;
        for (std::string_view piece : pieces) {
            written =
                written && std::fwrite(piece.data(), 1, piece.size(), out.get()) == piece.size();
        }
        // fclose stands first so that it runs even after a failed write. Its result counts because
        // an error may show up only at closing, and release() keeps the deleter from closing the
        // file a second time.
        written = std::fclose(out.release()) == 0 && written;
    }
    if (!written) {
        std::filesystem::remove(part, ec);
        return;
    }
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
    }
}

std::string readWholeFile(const std::filesystem::path& file) {
    FilePtr in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        return {};
    }
    std::error_code ec;
    // When the size is unknown the buffer starts at 64 KB. A file of 100 bytes gets 101, so fread
    // returns 100, less than asked, and the loop ends after one call. A buffer that fills up is
    // doubled and reading goes on.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // One more than its size, to meet the end in the same call; a file that grew takes more.
    std::string bytes(ec ? size_t(64) << 10 : size_t(size) + 1, '\0');
    size_t at = 0;
    for (;;) {
        at += std::fread(bytes.data() + at, 1, bytes.size() - at, in.get());
        if (at < bytes.size() || std::ferror(in.get())) {
            break;
        }
        bytes.resize(bytes.size() * 2);
    }
    // A read error gives nothing at all rather than the part that was read.
    if (std::ferror(in.get())) {
        return {};
    }
    bytes.resize(at);
    return bytes;
}

void ArtOnDisk::readAhead(const std::filesystem::path& artDir) {
    std::error_code ec;
    // The error_code forms do not throw for a folder that is missing or unreadable; the loop just
    // ends.
    for (auto it = std::filesystem::directory_iterator(dir_, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // <art id>.<w>x<h>.pixels, the art id being a plain file name
        std::string name = it->path().filename().string();
        if (!name.ends_with(kExtension)) {
            continue;
        }
        std::string stem = name.substr(0, name.size() - std::strlen(kExtension));
        size_t dot = stem.rfind('.');
        int w = 0, h = 0;
        char end = 0;
        // The %c catches text after the size: "640x480" yields two values, "640x480a" three.
        // Building the name again refuses other spellings, such as "0640x480", which parses as 640
        // but would never be looked up under that name.
        if (dot == std::string::npos ||
            std::sscanf(stem.c_str() + dot + 1, "%dx%d%c", &w, &h, &end) != 2 || w <= 0 || h <= 0 ||
            fileName(stem.substr(0, dot), w, h) != name) {
            continue;
        }
        std::string artId = stem.substr(0, dot);
        if (artId.empty() || artId.front() == '.' || artId.find('/') != std::string::npos) {
            continue;
        }
        const uint64_t made = madeFrom(readWholeFile(artDir / (artId + ".svg")), keptRasteriser());
        if (SurfacePtr pixels = readFile(name, w, h, made)) {
            // Locked just to store the picture, so that read() on another thread does not wait for
            // the disk.
            std::lock_guard lock(mutex_);
            readAhead_[name] = {made, std::move(pixels)};
        }
    }
}

bool ArtOnDisk::hasReadAhead() {
    std::lock_guard lock(mutex_);
    return !readAhead_.empty();
}

// Goes by name alone: read() may still turn the picture down if its SVG text differs.
bool ArtOnDisk::hasReadAhead(const std::string& artId, int w, int h) {
    std::lock_guard lock(mutex_);
    return readAhead_.contains(fileName(artId, w, h));
}

SurfacePtr ArtOnDisk::read(const std::string& artId, const std::string& svg, int w, int h) {
    const std::string name = fileName(artId, w, h);
    const uint64_t made = madeFrom(svg, keptRasteriser());
    {
        std::lock_guard lock(mutex_);
        if (auto it = readAhead_.find(name); it != readAhead_.end()) {
            ReadAhead ahead = std::move(it->second);
            // Taken out whether it matches or not: a picture read ahead is handed over once, and a
            // later read() goes to the file.
            readAhead_.erase(it);
            if (ahead.madeFrom == made) {
                return std::move(ahead.pixels);
            }
        }
    }
    return readFile(name, w, h, made); // the SVG changed since it was read ahead, say
}

SurfacePtr ArtOnDisk::readFile(const std::string& name, int w, int h, uint64_t madeFrom) const {
    FilePtr in(std::fopen((dir_ / name).c_str(), "rb"));
    Header header;
    // The checks run left to right, so the header is looked at only after it was read in full. The
    // pitch must equal w * 4, as the size of the block read below rests on it.
    if (!in || !readExactly(in.get(), &header, sizeof header) || header.magic != kMagic ||
        header.madeFrom != madeFrom || header.w != w || header.h != h ||
        header.pitch != uint32_t(w) * 4) {
        return nullptr;
    }
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, header.format));
    // The format comes from the file, so the surface made from it is checked before its memory is
    // filled.
    if (!keepable(pixels.get()) || pixels->format->format != header.format) {
        return nullptr;
    }
    // At 640 by 480 the pitch is 2560 and the block 1,228,800 bytes; the next read must then meet
    // the end of the file.
    if (!readExactly(in.get(), pixels->pixels, size_t(header.pitch) * size_t(h)) ||
        std::fgetc(in.get()) != EOF) {
        return nullptr; // cut short, or longer than it says
    }
    return pixels;
}

void ArtOnDisk::write(const std::string& artId, const std::string& svg, SDL_Surface* pixels) {
    if (!keepable(pixels)) {
        return;
    }
    // Loads SDL_image if need be, unlike the reading side, which uses the name kept in the folder.
    const std::string rasteriser = rasteriserFile();
    if (rasteriser != keptRasteriser()) {
        // Pictures kept by another SDL_image no longer match, whatever this file says.
        writeWhole(dir_ / kRasteriserFile, {rasteriser, "\n"});
        std::lock_guard lock(mutex_);
        // From here on read() hashes with the same name as the header below, so this run can also
        // find what it wrote.
        rasteriser_ = rasteriser;
    }
    Header header;
    header.madeFrom = madeFrom(svg, rasteriser);
    header.w = pixels->w;
    header.h = pixels->h;
    header.format = pixels->format->format;
    header.pitch = uint32_t(pixels->pitch);
    writeWhole(dir_ / fileName(artId, pixels->w, pixels->h),
               {std::string_view(reinterpret_cast<const char*>(&header), sizeof header),
                std::string_view(static_cast<const char*>(pixels->pixels),
                                 size_t(header.pitch) * size_t(pixels->h))});
}

// Names in `fileNames` must be spelled as fileName() makes them.
void ArtOnDisk::keepOnly(const std::set<std::string>& fileNames) {
    {
        std::lock_guard lock(mutex_);
        readAhead_.clear();
    }
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir_, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Unfinished ".part" files go too, while the file naming the rasteriser has neither ending
        // and stays.
        const bool ours = name.ends_with(kExtension) || name.ends_with(".part");
        if (ours && !fileNames.count(name)) {
            // A separate error code, because a failed removal left in `ec` would end the loop.
            std::error_code removing;
            std::filesystem::remove(it->path(), removing);
        }
    }
}

} // namespace engine::sdl
