#include "platform.h"

#include "font_library.h"
#include "platform_init.h"
#include "worker_pool.h"

#include "platform/download/image_library.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

namespace engine::sdl {

namespace {

constexpr double kMostOfDesktop = 0.85;
constexpr const char* kKeptTextsFile = "texts";
// Not ".pixels": the kept pictures' folder keeps only the pictures of a first frame by that.
constexpr const char* kDrawnTextsFile = "texts-drawn";
constexpr int64_t kFrameWithoutVsyncUs = 1'000'000 / 60;
constexpr int64_t kStandInCheckUs = 4'000;

int64_t performanceClockUs() {
    static const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 t = SDL_GetPerformanceCounter();
    return int64_t(t / freq * 1'000'000 + (t % freq) * 1'000'000 / freq);
}

// The window's icon, read from its file. An SVG is rasterised: SDL_image's SVG loader may run
// on any thread (see rasteriseSvg in render_art_cache.cpp).
SurfacePtr readIcon(const std::filesystem::path& file) {
    std::string why;
    const download::ImageFunctions* img = download::imageLibrary(&why);
    if (!img) {
        SDL_SetError("%s", why.c_str());
        return nullptr;
    }
    if (file.extension() != ".svg") {
        return SurfacePtr(img->load(file.c_str()));
    }
    // Big enough for any window manager's largest, small enough for the X property.
    constexpr int kIconPixels = 128;
    SurfacePtr icon;
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        icon.reset(img->loadSizedSvg(rw, kIconPixels, kIconPixels));
        SDL_RWclose(rw);
    }
    return icon;
}

// Waits for the tasks given, as far as they were started, when the scope that made it ends.
template <class... Tasks> class WaitedOnLeaving {
public:
    explicit WaitedOnLeaving(Tasks&... tasks) : tasks_(tasks...) {}
    WaitedOnLeaving(const WaitedOnLeaving&) = delete;
    WaitedOnLeaving& operator=(const WaitedOnLeaving&) = delete;
    ~WaitedOnLeaving() {
        std::apply([](auto&... task) { (waitFor(task), ...); }, tasks_);
    }

private:
    template <class Task> static void waitFor(Task& task) {
        if (task.valid()) {
            task.wait();
        }
    }
    std::tuple<Tasks&...> tasks_;
};

} // namespace

Platform::Platform(PlatformOptions options) : options_(std::move(options)) {
    if (!options_.clockUs) {
        options_.clockUs = performanceClockUs;
    }
    // SDL finds the CPU's features at their first use, and not safely on two threads at once:
    // one that asks while another is finding them may see none. Audio then finds no
    // converter for its formats, and the music fails to load. Found here, before any worker.
    SDL_HasSSE2();
    const char* firstFrame = std::getenv(kFirstFrameVariable);
    endAfterFirstFrame_ = firstFrame && *firstFrame;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The Back key of a phone reaches the game instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // What the window's first frame needs is made on two workers while the window opens: the
    // pictures the last run kept read back on one, the font engine started and the texts of
    // that frame rendered on the other. Not while SDL opens the display: any thread then makes
    // glibc lock every character Xlib reads of the compose tables, and the others' memory maps
    // and library loads hold up SDL's, about as long as the work beside it takes. Only what
    // the program prepares (alongsideVideo: the library's XML when it has no compiled one,
    // 12-15 ms, more than it slows SDL) runs beside it. SDL_image is loaded there only when
    // nothing was kept, for the first frame then rasterises; the icon waits for the first
    // frame (see frame). The font engine is not loaded at all for a first frame whose texts
    // were kept as drawn; otherwise this thread starts it only once that worker is done.
    struct FirstTexts {
        std::vector<TextRequest> listed;
        TextCache::Warmed warmed;
        bool drawnKept = false;
    };
    std::future<void> alongside;
    if (options_.alongsideVideo) {
        alongside = WorkerPool::shared().start(options_.alongsideVideo);
    }
    bool videoUp = initVideo(&error_);
    std::future<std::shared_ptr<ArtOnDisk>> reading =
        WorkerPool::shared().start([dir = options_.firstFrameDir, artDir = options_.artDir] {
            std::shared_ptr<ArtOnDisk> kept;
            if (!dir.empty()) {
                kept = std::make_shared<ArtOnDisk>(dir);
                kept->readAhead(artDir);
            }
            if (!kept || !kept->hasReadAhead()) {
                download::imageLibrary(); // nothing kept: a first start rasterises at once
            }
            return kept;
        });
    std::future<FirstTexts> warming = WorkerPool::shared().start([dir = options_.firstFrameDir] {
        FirstTexts texts;
        if (!dir.empty()) {
            texts.listed = KeptTexts::read(dir / kKeptTextsFile);
            if (std::optional<TextsDrawn> drawn = KeptTextPixels::read(dir / kDrawnTextsFile)) {
                texts.warmed = TextCache::warm(std::move(*drawn));
                texts.drawnKept = true;
                return texts;
            }
        }
        fontLibrary();
        texts.warmed = TextCache::warm(texts.listed);
        return texts;
    });
    // The tasks use what the program and this platform hold: whatever ends this, they have
    // ended first.
    WaitedOnLeaving waited(alongside, reading, warming);
    if (alongside.valid()) {
        alongside.get();
    }
    if (!videoUp || (options_.beforeWindow && !options_.beforeWindow())) {
        return;
    }
    createWindow();
    if (window_) {
        createRenderer(options_.renderer);
    }
    std::shared_ptr<ArtOnDisk> kept = reading.get();
    FirstTexts texts = warming.get();
    // Texts kept as drawn name the SDL_ttf file they were drawn with, as it still is: it
    // loads once the first frame is shown (see keepFirstTexts).
    drawnTextsKept_ = texts.drawnKept;
    if (!drawnTextsKept_ && !initFonts(&error_)) {
        return;
    }
    if (renderer_) {
        stageRenderer_ = std::make_unique<StageRenderer>(renderer_, options_.artDir);
        stageRenderer_->setReach(options_.reach);
        if (kept) {
            stageRenderer_->art().keepFirstFrameIn(std::move(kept));
        }
        keptTexts_ = std::move(texts.listed);
        stageRenderer_->text().adopt(std::move(texts.warmed));
        updatePixelRatio();
        // SDL starts with text input on; it runs only while an input field has the focus.
        SDL_StopTextInput();
    }
}

Platform::~Platform() {
    if (textsKeeping_.valid()) {
        textsKeeping_.wait();
    }
    stageRenderer_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

namespace {
// With no display to open, SDL settles for a driver that shows nothing: a game that runs
// where nobody sees it. Only a caller that asked for such a driver gets it.
bool unseenUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) {
        return false;
    }
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !asked || std::strstr(asked, driver) == nullptr;
}
} // namespace

void Platform::createWindow() {
    if (unseenUnasked()) {
        error_ = "no display: neither X11 (DISPLAY) nor Wayland (WAYLAND_DISPLAY) could be "
                 "opened; SDL_VIDEODRIVER=offscreen runs the game unseen";
        return;
    }
    double scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        scale = std::min(kMostOfDesktop * usable.w / kDesignWidth,
                         kMostOfDesktop * usable.h / kDesignHeight);
    }
    int w = std::max(1, int(std::lround(kDesignWidth * scale)));
    int h = std::max(1, int(std::lround(kDesignHeight * scale)));
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                         h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
}

void Platform::setIcon(SurfacePtr icon) {
    if (options_.iconFile.empty()) {
        return;
    }
    if (!icon && options_.iconFile.extension() != ".svg") {
        icon = readIcon(options_.iconFile);
    }
    if (!icon) {
        SDL_Log("window icon: cannot read %s: %s", options_.iconFile.c_str(), SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon.get());
}

void Platform::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        SDL_Log("fullscreen: %s", SDL_GetError());
    }
    mustDraw_ = true;
}

namespace {
// GL drawn by the CPU (Mesa's llvmpipe, say) costs more than SDL's own software renderer
// and runs threads of its own beside the game's.
bool drawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) {
        return false;
    }
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"}) {
        if (std::strstr(name, soft)) {
            return true;
        }
    }
    return false;
}
// On a Linux desktop without a GPU device node, any GL would be drawn by the CPU; trying
// it would only load and start a software GL to throw it away.
bool noGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)) {
        return false;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) {
            return false;
        }
    }
    return !std::filesystem::exists("/dev/nvidia0", ec);
#else
    return false;
#endif
}
} // namespace

void Platform::createRenderer(RendererKind wanted) {
    if (wanted == RendererKind::Accelerated && noGpuDevice()) {
        wanted = RendererKind::Software;
    }
    if (wanted == RendererKind::Accelerated) {
        renderer_ = SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                           SDL_RENDERER_TARGETTEXTURE);
        kind_ = RendererKind::Accelerated;
        if (renderer_ && drawsOnTheCpu(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_) {
        // The software renderer presents through the window's own framebuffer (shared
        // memory on X11), not through a GL texture that a software GL would draw again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        kind_ = RendererKind::Software;
    }
    if (!renderer_) {
        error_ = std::string("renderer: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info;
    vsync_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

SDL_Point Platform::pixelSize() const {
    SDL_Point p{0, 0};
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
    }
    return p;
}

void Platform::updatePixelRatio() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
        input_.pixelsPerPointX = double(pw) / ww;
        input_.pixelsPerPointY = double(ph) / wh;
    }
}

void Platform::requestEnd(int exitCode) {
    if (!exitCode_) {
        exitCode_ = exitCode;
    }
}

void Platform::setKeepAwake(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void Platform::handle(const SDL_Event& e, Stage& stage) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        requestEnd(0);
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            requestEnd(0);
            return;
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            updatePixelRatio();
        }
        // What the window shows may be gone: the next frame is drawn whatever changed.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED) {
            mustDraw_ = true;
        }
        break;
    case SDL_KEYDOWN:
        if (togglesFullscreen(e.key)) {
            toggleFullscreen();
            return;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        stageRenderer_->handleEvent(e);
        mustDraw_ = true;
        return;
    default:
        break;
    }
    translateEvent(e, stage, input_);
}

void Platform::frame(Stage& stage) {
    syncTextInput(stage, input_);
    if (!mustDraw_ && !options_.redrawEveryFrame && !stage.needsRedraw()) {
        return;
    }
    // The first frame makes all it shows at once (see begin); a later one may wait for art
    // the platform makes in its own time, drawn once it is made (see idleUs).
    if (framesPresented_ > 0 && !stageRenderer_->readyToDraw(stage)) {
        return;
    }
    mustDraw_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    stageRenderer_->draw(stage);
    stage.markDrawn();
    SDL_RenderPresent(renderer_);
    ++framesPresented_;
    lastFrameUs_ = performanceClockUs() - turnStartUs_;
    if (framesPresented_ == 1) {
        if (endAfterFirstFrame_) {
            reportFirstFrame();
            requestEnd(0);
        }
        keepFirstTexts();
        if (options_.iconFile.extension() == ".svg") {
            // SDL_image's SVG loader may run on any thread; its other loaders set up its
            // globals, so an icon of another kind is read on this one (setIcon).
            iconReading_ =
                WorkerPool::shared().start([file = options_.iconFile] { return readIcon(file); });
        } else {
            setIcon(nullptr);
        }
        if (options_.afterFirstFrame) {
            options_.afterFirstFrame();
        }
    }
    if (options_.onPresented) {
        options_.onPresented();
    }
}

void Platform::reportFirstFrame() {
    auto presented = std::chrono::steady_clock::now().time_since_epoch();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Read back after the moment is taken, so that reading costs the figure nothing.
    SDL_Point size = pixelSize();
    std::vector<Uint32> pixels(size_t(std::max(0, size.x)) * size_t(std::max(0, size.y)));
    double lit = -1;
    if (!pixels.empty() && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                pixels.data(), size.x * 4) == 0) {
        auto on = size_t(std::count_if(pixels.begin(), pixels.end(),
                                       [](Uint32 p) { return (p & 0xFFFFFF) != 0; }));
        lit = double(on) / double(pixels.size());
    }
    std::printf("first-frame ns=%lld lit=%.3f peak_kib=%ld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(presented).count()),
                lit, usage.ru_maxrss);
    std::fflush(stdout);
}

bool Platform::keptForFirstFrame(const ArtAhead& art) const {
    return stageRenderer_ && stageRenderer_->art().keptForFirstFrame(art.artId, art.w, art.h);
}

void Platform::keepFirstTexts() {
    auto first = std::make_shared<TextCache::FirstTexts>(stageRenderer_->text().takeFirstTexts());
    const bool listChanged = first->listed != keptTexts_;
    const bool drawnToKeep = listChanged || !drawnTextsKept_;
    keptTexts_.clear();
    // The font engine loads here for the texts still to come, if the first frame did without
    // it; a text drawn meanwhile waits for it. What was drawn is written here too: the pixels
    // of a title are a few hundred kilobytes.
    textsKeeping_ =
        WorkerPool::shared().start([first, listChanged, drawnToKeep, dir = options_.firstFrameDir] {
            fontLibrary();
            if (dir.empty()) {
                return;
            }
            if (listChanged) {
                KeptTexts::write(dir / kKeptTextsFile, first->listed);
            }
            if (drawnToKeep) {
                KeptTextPixels::write(dir / kDrawnTextsFile, first->drawn);
            }
        });
}

void Platform::begin(Stage& stage) {
    SDL_Point size = pixelSize();
    if (size.x != stage.stageWidth() || size.y != stage.stageHeight()) {
        stage.resize(size.x, size.y);
    }
    mustDraw_ = true;
    // The first frame shown is the first tick's, not the empty stage before it, and its art
    // is made on every hand there is before it: the window first lights up with the title.
    if (stage.scheduler().ticks() == 0) {
        stage.scheduler().advanceTo(stage.scheduler().nowUs() +
                                    1'000'000 / Scheduler::kTicksPerSecond);
    }
    stageRenderer_->prepareShown(stage);
    lastUs_ = options_.clockUs();
}

bool Platform::turn(Stage& stage) {
    turnStartUs_ = performanceClockUs();
    if (woken_) {
        handle(*woken_, stage);
        woken_.reset();
    }
    SDL_Event e;
    while (!exitCode_ && SDL_PollEvent(&e)) {
        handle(e, stage);
    }
    if (exitCode_) {
        return false;
    }
    if (iconReading_.valid() &&
        iconReading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        setIcon(iconReading_.get());
    }
    int64_t now = options_.clockUs();
    int64_t step = std::clamp<int64_t>(now - lastUs_, 0, kMaxStepUs);
    lastUs_ = now;
    stage.scheduler().advanceTo(stage.scheduler().nowUs() + step);
    stage.pump();
    if (exitCode_) {
        return false;
    }
    uint64_t shown = framesPresented_;
    frame(stage);
    return framesPresented_ != shown;
}

int64_t Platform::idleUs(Stage& stage) {
    int64_t untilDue = stage.scheduler().nextDueUs() - stage.scheduler().nowUs();
    if (iconReading_.valid()) {
        untilDue = std::min<int64_t>(untilDue, kStandInCheckUs); // to set it once it is read
    }
    // Idle time: the art of what one step may show is rasterised on the worker, or, where
    // there is none, here, a picture per turn, so that input waits for one at most.
    stageRenderer_->prefetchAhead(stage);
    if (stageRenderer_->rasteriseOneAhead()) {
        untilDue = 0;
    }
    // Art drawn scaled after a resize is drawn again once it is made at the new size.
    if (stageRenderer_->drewStandIns()) {
        if (stageRenderer_->standInsReady()) {
            mustDraw_ = true;
            untilDue = 0;
        } else {
            untilDue = std::min<int64_t>(untilDue, kStandInCheckUs);
        }
    }
    if (stage.ports().http && stage.ports().http->pending() > 0) {
        untilDue = std::min<int64_t>(untilDue, kFrameWithoutVsyncUs);
    }
    return untilDue;
}

int Platform::run(Stage& stage) {
    if (!ok()) {
        return 1;
    }
    begin(stage);
    // The first frame is presented at once: the events SDL has queued meanwhile (the window
    // shown and exposed) are handled in the next turn, and would not change it.
    turnStartUs_ = performanceClockUs();
    frame(stage);
    while (!exitCode_) {
        int64_t frameStart = performanceClockUs();
        bool presented = turn(stage);
        if (exitCode_) {
            break;
        }
        if (presented && vsync_) {
            continue; // presenting waited for the display
        }
        // Sleep until the next tick or timer is due, or input arrives; a frame drawn without
        // vsync waits at least out the rest of its sixtieth of a second.
        if (presented) {
            int64_t rest = kFrameWithoutVsyncUs - (performanceClockUs() - frameStart);
            if (rest > 0) {
                SDL_Delay(Uint32(rest / 1000));
            }
            continue;
        }
        int64_t untilDue = idleUs(stage);
        if (untilDue > 0) {
            SDL_Event next;
            if (SDL_WaitEventTimeout(&next, int(std::max<int64_t>(1, untilDue / 1000)))) {
                woken_ = next;
            }
        }
    }
    return *exitCode_;
}

} // namespace engine::sdl
