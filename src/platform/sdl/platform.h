#pragma once

// The window, its renderer and the main loop. The app port (SdlApp in app.h) ends the
// loop through requestEnd():  SdlApp app([&](int code) { platform.requestEnd(code); });

#include "input.h"
#include "platform/lookahead.h"
#include "platform/stage.h"
#include "render.h"
#include "render_handles.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace engine::sdl {

enum class RendererKind { Accelerated, Software };

struct PlatformOptions {
    std::string title = "Lockroom";
    std::filesystem::path artDir;
    // The window's icon: an SVG, or any picture SDL_image reads; none when empty.
    std::filesystem::path iconFile;
    // A monotonic clock in microseconds; by default SDL's performance counter.
    std::function<int64_t()> clockUs;
    // Software skips trying for a GPU renderer.
    RendererKind renderer = RendererKind::Accelerated;
    // Called after every frame shown (the start-up benchmark ends after the first). A frame
    // is drawn and shown only when the stage changed or the window lost what it showed.
    std::function<void()> onPresented;
    // Draws every frame even when nothing changed (a benchmark measuring a frame's cost).
    bool redrawEveryFrame = false;
    // Where the player can go next, so that art is made ahead along the way (see Reach).
    Reach reach;
    // Called on a worker while SDL opens the display (see the constructor), which returns only
    // once it has returned. A program prepares there what beforeWindow checks, when it is
    // worth more than the time it costs SDL_Init.
    std::function<void()> alongsideVideo;
    // Called once SDL's video is up, before the window opens; false keeps the window from
    // opening (the platform is then not ok(), with no error of its own). A program checks
    // there what it has been preparing meanwhile.
    std::function<bool()> beforeWindow;
    // Where the pictures of the first frame are kept for the next run (see ArtOnDisk); none
    // when empty.
    std::filesystem::path firstFrameDir;
    // Called once, after the first frame is shown: what that frame did not need may start
    // (loading the audio and network libraries, say).
    std::function<void()> afterFirstFrame;
};

// Set in the environment, LOCKROOM_FIRST_FRAME makes the loop end after its first presented
// frame, writing one line to standard output: when it was presented (the steady clock, ns),
// the share of its pixels that are not black, and the peak memory so far:
//   first-frame ns=123456789 lit=0.97 peak_kib=20480
// A start-up benchmark times the real program with it.
inline constexpr const char* kFirstFrameVariable = "LOCKROOM_FIRST_FRAME";

class Platform {
public:
    static constexpr int kDesignWidth = 800;
    static constexpr int kDesignHeight = 480;
    // The smallest window, in points, in which the game can still be played.
    static constexpr int kMinWidth = 400;
    static constexpr int kMinHeight = 240;
    // The most game time one loop iteration may pass: after a stall, time goes on from
    // where it stopped instead of catching up.
    static constexpr int64_t kMaxStepUs = 100'000;

    explicit Platform(PlatformOptions options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // The main loop: input, time, outside completions, drawing. Between them it sleeps until
    // input arrives or the next tick, timer or tween end is due, and it draws only what
    // changed the stage, so an idle room costs next to nothing. Returns the exit code once
    // the app asks to end or the window is closed.
    int run(Stage& stage);
    void requestEnd(int exitCode);
    void setOnPresented(std::function<void()> onPresented) {
        options_.onPresented = std::move(onPresented);
    }

    // The same loop for a host that calls back once a frame itself (a browser): begin()
    // once, then turn() at each call. turn() handles the input that arrived, moves time on,
    // delivers outside completions and draws what changed; it returns whether a frame was
    // shown. After a turn that showed nothing, idleUs() says how long the host may wait
    // before the next one unless input comes first; it uses the wait to rasterise art ahead.
    void begin(Stage& stage);
    bool turn(Stage& stage);
    int64_t idleUs(Stage& stage);
    std::optional<int> exitCode() const { return exitCode_; }
    void setKeepAwake(bool on);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Software also when the GPU renderer would be GL drawn by the CPU.
    RendererKind rendererKind() const { return kind_; }
    uint64_t framesPresented() const { return framesPresented_; }
    // How long the last turn that presented a frame took, from its first event handled to
    // the frame presented, in microseconds.
    int64_t lastFrameUs() const { return lastFrameUs_; }
    // The renderer's output in pixels: the stage size.
    SDL_Point pixelSize() const;
    // Whether the last run's first frame kept this picture (see PlatformOptions::firstFrameDir).
    bool keptForFirstFrame(const ArtAhead& art) const;

private:
    void createWindow();
    void setIcon(SurfacePtr icon);
    void toggleFullscreen();
    void createRenderer(RendererKind wanted);
    void updatePixelRatio();
    void handle(const SDL_Event& e, Stage& stage);
    void frame(Stage& stage);
    void reportFirstFrame();
    void keepFirstTexts();

    PlatformOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    RendererKind kind_ = RendererKind::Software;
    bool vsync_ = false;
    bool mustDraw_ = true;
    uint64_t framesPresented_ = 0;
    int64_t turnStartUs_ = 0;
    int64_t lastFrameUs_ = 0;
    bool endAfterFirstFrame_ = false;
    std::unique_ptr<StageRenderer> stageRenderer_;
    // The texts the last run's first frame drew, as read back (see KeptTexts), and whether
    // this one's were taken as that run drew them (see KeptTextPixels).
    std::vector<TextRequest> keptTexts_;
    bool drawnTextsKept_ = false;
    // The font engine loaded and the first frame's texts kept, after the first frame.
    std::future<void> textsKeeping_;
    // The window's icon, read once the first frame is shown.
    std::future<SurfacePtr> iconReading_;
    InputState input_;
    std::optional<int> exitCode_;
    std::string error_;
    int64_t lastUs_ = 0;
    // The event that ended a wait of run(); it is handled first in the next turn.
    std::optional<SDL_Event> woken_;
};

} // namespace engine::sdl
