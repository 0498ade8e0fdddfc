#pragma once

#include "platform/handle.h"
#include "platform/ports.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::sdl {

// The video service's player in a form that runs none of the service's code: it shows
// the video's public still picture with a play control, and play opens the video's page
// in the system browser over https, at the time the video was cued at. It is ready once
// the still has arrived; a still that cannot be had fails the load for good.
class WebVideoPlayer : public VideoPlayer {
public:
    WebVideoPlayer(HttpPort& http, BrowserPort& browser);

    void load(const VideoSource& source, std::function<void(VideoEvent)> events) override;
    std::shared_ptr<DisplayObject> takeView() override;
    void setSize(int w, int h) override;
    void destroy() override;
    void cueVideoById(const std::string& videoId, double startSeconds) override;
    bool loaded() const override { return state_ == State::Cued || state_ == State::Playing; }

    bool playing() const { return state_ == State::Playing; }
    // The page that play opens now; "" when there is none.
    std::string pageAddress() const;
    // Where the still of a video is found.
    static std::string stillAddress(const VideoSource& source);

private:
    enum class State { Idle, Loading, Cued, Playing, Ended, Failed };

    void stillArrived(const ImageResult& r);
    void fail();
    void layout();
    void play();
    void send(VideoEvent e);

    HttpPort& http_;
    BrowserPort& browser_;
    VideoSource source_;
    std::function<void(VideoEvent)> events_;
    State state_ = State::Idle;
    std::string cuedId_;
    double cuedStart_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<Image> stillImage_;
    // The view until it is handed over; after that only handles to its parts.
    std::shared_ptr<DisplayObject> view_;
    Handle<DisplayObject> viewHandle_;
    Handle<DisplayObject> backdrop_;
    Handle<DisplayObject> still_;
    Handle<DisplayObject> playButton_;
    // Tells the answers of an earlier load, or of a dropped player, from the current one.
    uint64_t loadNumber_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine::sdl
