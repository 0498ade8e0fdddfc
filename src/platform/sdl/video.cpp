/*
 * Shows a video as a still picture with a play button and leaves the playing to the system
 * browser. load() requests the still, stillArrived() builds the view from it and reports
 * Initialised and then Ready, and a tap on the button runs play(), which opens pageAddress().
 * state_ decides which calls have an effect, while loadNumber_ ties replies and taps to the load
 * they came from. The view is handed out through takeView(), after which layout() reaches its
 * parts through handles.
 */
#include "video.h"

#include "platform/leaves.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr uint32_t kBackdrop = 0x000000;
constexpr uint32_t kPlayDisc = 0xCC181E;
constexpr uint32_t kPlayMark = 0xFFFFFF;
constexpr double kPlayRadius = 36;

// Video ids of the service are letters, digits, '-' and '_'; nothing else may reach an
// address.
bool plainVideoId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// Gives the host with an https prefix, or "" when it starts with neither prefix, which callers
// treat as unusable. The match is case-sensitive, so a scheme in capitals is refused too.
std::string overHttps(const std::string& host) {
    constexpr std::string_view plain = "http://";
    constexpr std::string_view secure = "https://";
    if (host.rfind(plain, 0) == 0) {
        return std::string(secure) + host.substr(plain.size());
    }
    return host.rfind(secure, 0) == 0 ? host : "";
}

} // namespace

WebVideoPlayer::WebVideoPlayer(HttpPort& http, BrowserPort& browser)
    : http_(http), browser_(browser) {}

std::string WebVideoPlayer::stillAddress(const VideoSource& source) {
    return source.thumbnails + "/vi/" + source.videoId + "/hqdefault.jpg";
}

void WebVideoPlayer::load(const VideoSource& source, std::function<void(VideoEvent)> events) {
    // From here on, a reply or tap that carries an earlier number is ignored, so a slow still of
    // the previous video cannot replace this one.
    ++loadNumber_;
    source_ = source;
    events_ = std::move(events);
    cuedId_ = source.videoId;
    cuedStart_ = 0;
    width_ = height_ = 0;
    stillImage_.reset();
    view_.reset();
    viewHandle_ = {};
    state_ = State::Loading;
    // A source that cannot be loaded asks for no address, so its failure too arrives
    // between frames.
    const bool usable = plainVideoId(source.videoId) && !overHttps(source.host).empty() &&
                        isWebAddress(source.thumbnails);
    // alive is tested before the number because loadNumber_ is a member: once the player is gone,
    // the weak pointer has expired and nothing is read through this.
    http_.getImage(
        usable ? stillAddress(source) : "",
        [this, number = loadNumber_, alive = std::weak_ptr<int>(alive_)](const ImageResult& r) {
            if (!alive.expired() && number == loadNumber_) {
                stillArrived(r);
            }
        });
}

void WebVideoPlayer::stillArrived(const ImageResult& r) {
    if (!r.ok || !r.image) {
        fail();
        return;
    }
    stillImage_ = r.image;
    view_ = std::make_shared<DisplayObject>();
    view_->setName("player");
    viewHandle_.reset(view_.get());
    // A unit square scaled to the player's size.
    auto backdrop = Shape::rect(Rect{0, 0, 1, 1}, kBackdrop);
    backdrop_.reset(backdrop.get());
    view_->addChild(backdrop);
    auto still = std::make_shared<Bitmap>(stillImage_);
    still->setName("still");
    still_.reset(still.get());
    view_->addChild(still);
    auto button = std::make_shared<DisplayObject>();
    button->setName("playBtn");
    button->addChild(Shape::ellipse(
        Rect{-kPlayRadius, -kPlayRadius, 2 * kPlayRadius, 2 * kPlayRadius}, kPlayDisc));
    // With a radius of 36 the mark is 16.2, so the triangle runs from x = -12.96 to 19.44 and all
    // its corners lie inside the disc.
    const double mark = kPlayRadius * 0.45;
    button->addChild(
        Shape::polygon({{-mark * 0.8, -mark}, {-mark * 0.8, mark}, {mark * 1.2, 0}}, kPlayMark));
    button->onTap("play", [this, number = loadNumber_, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired() && number == loadNumber_) {
            play();
        }
    });
    playButton_.reset(button.get());
    view_->addChild(button);
    state_ = State::Cued;
    // Applies a size set while the still was loading, when layout() had no picture to work with.
    // State and layout are settled before any event, so a handler already finds loaded() true.
    layout();

    // The Initialised handler may call load() itself; the number has then moved on, and Ready is
    // not sent for the replaced video.
    const uint64_t number = loadNumber_;
    send(VideoEvent::Initialised);
    if (number == loadNumber_) {
        send(VideoEvent::Ready);
    }
}

// play() and cueVideoById() both refuse the Failed state, so only a new load() gets out of it.
void WebVideoPlayer::fail() {
    state_ = State::Failed;
    send(VideoEvent::Failed);
}

// Gives the view away: a second call returns null until another still has arrived.
std::shared_ptr<DisplayObject> WebVideoPlayer::takeView() {
    return std::move(view_);
}

// Negative sizes become 0, and layout() reads 0 as the still's own width or height, each side on
// its own.
void WebVideoPlayer::setSize(int w, int h) {
    width_ = std::max(0, w);
    height_ = std::max(0, h);
    layout();
}

void WebVideoPlayer::layout() {
    if (!stillImage_ || stillImage_->width <= 0 || stillImage_->height <= 0) {
        return;
    }
    const double w = width_ > 0 ? width_ : stillImage_->width;
    const double h = height_ > 0 ? height_ : stillImage_->height;
    if (DisplayObject* backdrop = backdrop_.get()) {
        backdrop->setScaleX(w);
        backdrop->setScaleY(h);
    }
    if (DisplayObject* still = still_.get()) {
        // The smaller ratio fits the whole still inside the player, centred over the backdrop. A
        // 480 by 360 still in a 640 by 360 player has ratios 1.33 and 1, so it keeps its size and
        // sits at x = 80, y = 0.
        const double scale = std::min(w / stillImage_->width, h / stillImage_->height);
        still->setScale(scale);
        still->setPosition((w - stillImage_->width * scale) / 2,
                           (h - stillImage_->height * scale) / 2);
    }
    if (DisplayObject* button = playButton_.get()) {
        button->setPosition(w / 2, h / 2);
    }
}

void WebVideoPlayer::play() {
    if (state_ != State::Cued && state_ != State::Ended) {
        return;
    }
    // When the browser does not open the page, the state stays as it was and the button can be
    // tapped again.
    if (!browser_.open(pageAddress(), "_blank")) {
        return;
    }
    state_ = State::Playing;
    send(VideoEvent::StateChange);
}

// Ends playback only in this player's own state; the view and source stay, and play() accepts
// Ended, so the page can be opened again.
void WebVideoPlayer::destroy() {
    if (state_ == State::Playing) {
        state_ = State::Ended;
    }
}

// Changes what play() opens next, and a playing video goes back to Cued. The still remains that of
// the loaded video, and no event is sent. NaN and infinite start times are refused, negative ones
// become 0.
void WebVideoPlayer::cueVideoById(const std::string& videoId, double startSeconds) {
    if (state_ == State::Idle || state_ == State::Loading || state_ == State::Failed ||
        !plainVideoId(videoId) || !std::isfinite(startSeconds)) {
        return;
    }
    cuedId_ = videoId;
    cuedStart_ = std::max(0.0, startSeconds);
    state_ = State::Cued;
}

std::string WebVideoPlayer::pageAddress() const {
    const std::string host = overHttps(source_.host);
    if (host.empty() || !plainVideoId(cuedId_)) {
        return "";
    }
    std::string address = host + "/watch?v=" + cuedId_;
    // Whole seconds only: a start of 75.9 adds "&t=75s", and one of 0.5 adds nothing.
    const auto seconds = static_cast<long long>(std::floor(cuedStart_));
    if (seconds > 0) {
        address += "&t=" + std::to_string(seconds) + "s";
    }
    return address;
}

void WebVideoPlayer::send(VideoEvent e) {
    // A copy: the handler may load again, which replaces events_.
    auto events = events_;
    if (events) {
        events(e);
    }
}

} // namespace engine::sdl
