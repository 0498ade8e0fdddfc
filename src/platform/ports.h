#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class DisplayObject;

// The outside world, each behind an interface with a real implementation (SDL, libcurl)
// and a recording fake for tests. Completions never run inside the caller's stack: they
// arrive between frames, through Stage::pump().

class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    virtual void setVolume(double v) = 0; // 0 to 1
    virtual double volume() const = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

class AudioPort {
public:
    virtual ~AudioPort() = default;
    // Plays the sound class from startMs; loops = times to repeat after the first play.
    virtual std::shared_ptr<SoundChannel> play(const std::string& soundClass, double startMs,
                                               int loops) = 0;
    // Stops every channel and the music alike.
    virtual void stopAll() = 0;
    virtual bool has(const std::string& soundClass) const = 0;
};

struct HttpResult {
    bool ok = false;
    int status = 0;
    std::string body;
    std::string error;
};

// A decoded image handed to the drawing backend; the engine only knows its size.
struct Image {
    int width = 0;
    int height = 0;
    std::shared_ptr<void> pixels; // backend-owned
};

struct ImageResult {
    bool ok = false;
    std::shared_ptr<Image> image;
    std::string error;
};

class HttpPort {
public:
    virtual ~HttpPort() = default;
    using TextDone = std::function<void(const HttpResult&)>;
    using ImageDone = std::function<void(const ImageResult&)>;
    virtual uint64_t getText(const std::string& url, TextDone done) = 0;
    virtual uint64_t getImage(const std::string& url, ImageDone done) = 0;
    // Delivers the completions that arrived since the last call.
    virtual void poll() = 0;
    // Loads started and not yet handed to their callbacks.
    virtual std::size_t pending() const = 0;
};

class BrowserPort {
public:
    virtual ~BrowserPort() = default;
    // Opens an http or https address; anything else is refused and false returned.
    virtual bool open(const std::string& url, const std::string& window) = 0;
};

bool isWebAddress(const std::string& url);

class AppPort {
public:
    virtual ~AppPort() = default;
    virtual void end(int exitCode) = 0;
    virtual void keepAwake(bool on) = 0;
    // What the platform does with a Back key that the app did not consume.
    virtual void defaultBack() = 0;
};

struct RatingConfig {
    std::string appId;
    std::string title;
    std::string message;
    std::string rateLabel;
    std::string laterLabel;
    std::string neverLabel;
    double threshold1 = 0, threshold2 = 0, threshold3 = 0;
};

enum class RatingEvent { DidRate, DeclinedToRate, WillNeverRate, Displayed };

class RatingService {
public:
    virtual ~RatingService() = default;
    virtual bool available() const = 0;
    virtual void configure(const RatingConfig& config, std::function<void(RatingEvent)> events) = 0;
    virtual void signalLaunch() = 0;
    virtual void showRatingsPageNow() = 0;
    virtual void setAutoPrompt(bool on) = 0;
};

// Failed: the player could not be loaded and never will be; nothing of it is pending.
enum class VideoEvent { Initialised, Ready, StateChange, Failed };

// One video of the video service: the service's host, the host of its still pictures,
// and the video's id.
struct VideoSource {
    std::string host;
    std::string thumbnails;
    std::string videoId;
};

// A video player that the game puts into its display tree. Its events arrive through
// Stage::pump(), like every completion.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    // Starts loading the player; an earlier load, its view and its events are dropped.
    virtual void load(const VideoSource& source, std::function<void(VideoEvent)> events) = 0;
    // The player's picture and controls, from Initialised on; the caller puts it into
    // the tree and owns it. Null before, and once handed over.
    virtual std::shared_ptr<DisplayObject> takeView() = 0;
    virtual void setSize(int w, int h) = 0;
    // Ends the current playback.
    virtual void destroy() = 0;
    // Sets up the video to start at startSeconds on the user's next play; plays nothing.
    virtual void cueVideoById(const std::string& videoId, double startSeconds) = 0;
    virtual bool loaded() const = 0;
};

struct Ports {
    AudioPort* audio = nullptr;
    HttpPort* http = nullptr;
    BrowserPort* browser = nullptr;
    AppPort* app = nullptr;
    RatingService* rating = nullptr;
    VideoPlayer* video = nullptr;
};

} // namespace engine
