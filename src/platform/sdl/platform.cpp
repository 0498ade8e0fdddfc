#include "platform.h"

#include "platform_init.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr double kMostOfDesktop = 0.85;
constexpr int64_t kFrameWithoutVsyncUs = 1'000'000 / 60;

int64_t performanceClockUs() {
    static const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 t = SDL_GetPerformanceCounter();
    return int64_t(t / freq * 1'000'000 + (t % freq) * 1'000'000 / freq);
}

} // namespace

Platform::Platform(PlatformOptions options) : options_(std::move(options)) {
    if (!options_.clockUs) {
        options_.clockUs = performanceClockUs;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The Back key of a phone reaches the game instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (!initVideoAndFonts(&error_)) {
        return;
    }
    createWindow();
    if (window_) {
        createRenderer(options_.renderer);
    }
    if (renderer_) {
        stageRenderer_ = std::make_unique<StageRenderer>(renderer_, options_.artDir);
        updatePixelRatio();
        // SDL starts with text input on; it runs only while an input field has the focus.
        SDL_StopTextInput();
    }
}

Platform::~Platform() {
    stageRenderer_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

void Platform::createWindow() {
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
    }
}

void Platform::createRenderer(RendererKind wanted) {
    if (wanted == RendererKind::Accelerated) {
        renderer_ = SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                           SDL_RENDERER_TARGETTEXTURE);
        kind_ = RendererKind::Accelerated;
    }
    if (!renderer_) {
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
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        stageRenderer_->handleEvent(e);
        return;
    default:
        break;
    }
    translateEvent(e, stage, input_);
}

void Platform::frame(Stage& stage) {
    syncTextInput(stage, input_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    stageRenderer_->draw(stage);
    SDL_RenderPresent(renderer_);
    if (options_.onPresented) {
        options_.onPresented();
    }
}

int Platform::run(Stage& stage) {
    if (!ok()) {
        return 1;
    }
    SDL_Point size = pixelSize();
    if (size.x != stage.stageWidth() || size.y != stage.stageHeight()) {
        stage.resize(size.x, size.y);
    }
    int64_t last = options_.clockUs();
    while (!exitCode_) {
        int64_t frameStart = performanceClockUs();
        SDL_Event e;
        while (!exitCode_ && SDL_PollEvent(&e)) {
            handle(e, stage);
        }
        if (exitCode_) {
            break;
        }
        int64_t now = options_.clockUs();
        int64_t step = std::clamp<int64_t>(now - last, 0, kMaxStepUs);
        last = now;
        stage.scheduler().advanceTo(stage.scheduler().nowUs() + step);
        stage.pump();
        if (exitCode_) {
            break;
        }
        frame(stage);
        if (!vsync_) {
            int64_t spent = performanceClockUs() - frameStart;
            if (spent < kFrameWithoutVsyncUs) {
                SDL_Delay(Uint32((kFrameWithoutVsyncUs - spent) / 1000));
            }
        }
    }
    return *exitCode_;
}

} // namespace engine::sdl
