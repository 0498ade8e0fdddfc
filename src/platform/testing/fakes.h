#pragma once

#include "../ports.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::testkit {

// Audio that records every play and keeps its channels for inspection.
class FakeAudio : public AudioPort {
public:
    struct Channel : SoundChannel {
        std::string soundClass;
        double startMs = 0;
        int loops = 0;
        double vol = 1;
        bool isPlaying = true;
        void setVolume(double v) override { vol = v; }
        double volume() const override { return vol; }
        void stop() override { isPlaying = false; }
        bool playing() const override { return isPlaying; }
    };

    std::shared_ptr<SoundChannel> play(const std::string& soundClass, double startMs,
                                       int loops) override;
    void stopAll() override;
    bool has(const std::string& soundClass) const override;

    const std::vector<std::shared_ptr<Channel>>& channels() const { return channels_; }
    // Channels of one sound class, oldest first.
    std::vector<std::shared_ptr<Channel>> played(const std::string& soundClass) const;
    std::vector<std::shared_ptr<Channel>> playing(const std::string& soundClass) const;
    int stopAllCount() const { return stopAllCount_; }
    void clear() { channels_.clear(); }
    // Sound classes that exist; empty: every class exists.
    std::vector<std::string> known;

private:
    std::vector<std::shared_ptr<Channel>> channels_;
    int stopAllCount_ = 0;
};

// HTTP whose answers the test gives; they arrive at the next poll().
class FakeHttp : public HttpPort {
public:
    struct Request {
        uint64_t id;
        std::string url;
        bool image;
        TextDone textDone;
        ImageDone imageDone;
        bool answered = false;
    };

    uint64_t getText(const std::string& url, TextDone done) override;
    uint64_t getImage(const std::string& url, ImageDone done) override;
    void poll() override;
    // Requests not yet answered, and answers not yet delivered.
    std::size_t pending() const override;

    const std::vector<std::shared_ptr<Request>>& requests() const { return requests_; }
    std::vector<std::shared_ptr<Request>> requestsFor(const std::string& url) const;
    // Answers every open request for this url, at the next poll.
    void answer(const std::string& url, const HttpResult& result);
    void answerImage(const std::string& url, const ImageResult& result);
    // Answers future requests for this url at once (at the poll after they are made).
    void autoAnswer(const std::string& url, HttpResult result) { auto_[url] = std::move(result); }
    void autoAnswerImage(const std::string& url, ImageResult r) { autoImage_[url] = std::move(r); }
    // Drops the record of the requests answered, for a run too long to keep them all.
    void forgetAnswered() {
        std::erase_if(requests_, [](auto& r) { return r->answered; });
    }

private:
    uint64_t nextId_ = 1;
    std::vector<std::shared_ptr<Request>> requests_;
    std::deque<std::function<void()>> ready_;
    std::map<std::string, HttpResult> auto_;
    std::map<std::string, ImageResult> autoImage_;
};

class FakeBrowser : public BrowserPort {
public:
    bool open(const std::string& url, const std::string& window) override;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

class FakeApp : public AppPort {
public:
    void end(int exitCode) override {
        ended = true;
        code = exitCode;
    }
    void keepAwake(bool on) override { awake = on; }
    void defaultBack() override { ++defaultBacks; }
    bool ended = false;
    int code = -1;
    bool awake = false;
    int defaultBacks = 0;
};

class FakeRating : public RatingService {
public:
    bool available() const override { return isAvailable; }
    void configure(const RatingConfig& c, std::function<void(RatingEvent)> events) override {
        config = c;
        configured = true;
        events_ = std::move(events);
    }
    void signalLaunch() override { ++launches; }
    void showRatingsPageNow() override { ++pageShown; }
    void setAutoPrompt(bool on) override { autoPrompt = on; }
    void emit(RatingEvent e) {
        if (events_) {
            events_(e);
        }
    }
    bool isAvailable = true;
    bool configured = false;
    RatingConfig config;
    int launches = 0;
    int pageShown = 0;
    bool autoPrompt = true;

private:
    std::function<void(RatingEvent)> events_;
};

// A video player whose events the test sends; it records the calls made on it, in order
// ("setSize 650x450", "destroy", "cueVideoById ID 1").
class FakeVideo : public VideoPlayer {
public:
    void load(const VideoSource& s, std::function<void(VideoEvent)> events) override;
    std::shared_ptr<DisplayObject> takeView() override { return std::move(view_); }
    void setSize(int w, int h) override;
    void destroy() override;
    void cueVideoById(const std::string& id, double start) override;
    bool loaded() const override { return isLoaded; }
    // Sends an event as the player would; Initialised first makes the view, named "player".
    void emit(VideoEvent e);

    VideoSource source;
    int loads = 0;
    bool isLoaded = false;
    std::vector<std::string> calls;

private:
    std::function<void(VideoEvent)> events_;
    std::shared_ptr<DisplayObject> view_;
};

// One of each fake, wired into a Ports bundle.
struct FakePorts {
    FakeAudio audio;
    FakeHttp http;
    FakeBrowser browser;
    FakeApp app;
    FakeRating rating;
    FakeVideo video;
    Ports ports() { return Ports{&audio, &http, &browser, &app, &rating, &video}; }
};

} // namespace engine::testkit
