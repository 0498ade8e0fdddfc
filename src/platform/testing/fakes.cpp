/*
 * Stands in for the outside services in tests, recording what the engine asks and letting the test
 * decide the replies. Sound and HTTP requests are kept as shared records, so a test can inspect or
 * change them after the call. HTTP replies are queued first and run only in poll(), while video
 * events reach their handler at once.
 */
#include "fakes.h"

#include "../display_object.h"

#include <algorithm>
#include <sstream>

namespace engine::testkit {

std::shared_ptr<SoundChannel> FakeAudio::play(const std::string& soundClass, double startMs,
                                              int loops) {
    auto c = std::make_shared<Channel>();
    c->soundClass = soundClass;
    c->startMs = startMs;
    c->loops = loops;
    // The caller and the record share one channel, so a later volume change or stop shows up in
    // both.
    channels_.push_back(c);
    return c;
}

void FakeAudio::stopAll() {
    ++stopAllCount_;
    for (auto& c : channels_) {
        c->isPlaying = false;
    }
}

bool FakeAudio::has(const std::string& soundClass) const {
    return known.empty() || std::find(known.begin(), known.end(), soundClass) != known.end();
}

std::vector<std::shared_ptr<FakeAudio::Channel>>
FakeAudio::played(const std::string& soundClass) const {
    std::vector<std::shared_ptr<Channel>> out;
    for (auto& c : channels_) {
        if (c->soundClass == soundClass) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<std::shared_ptr<FakeAudio::Channel>>
FakeAudio::playing(const std::string& soundClass) const {
    auto all = played(soundClass);
    std::erase_if(all, [](auto& c) { return !c->isPlaying; });
    return all;
}

uint64_t FakeHttp::getText(const std::string& url, TextDone done) {
    auto r = std::make_shared<Request>(Request{nextId_++, url, false, std::move(done), {}});
    // Recorded before the automatic answer is looked up, because answer() finds its requests in
    // this list. Even then the callback waits for the next poll, so the caller has the id first.
    requests_.push_back(r);
    if (auto it = auto_.find(url); it != auto_.end()) {
        answer(url, it->second);
    }
    return r->id;
}

uint64_t FakeHttp::getImage(const std::string& url, ImageDone done) {
    auto r = std::make_shared<Request>(Request{nextId_++, url, true, {}, std::move(done)});
    requests_.push_back(r);
    if (auto it = autoImage_.find(url); it != autoImage_.end()) {
        answerImage(url, it->second);
    }
    return r->id;
}

std::vector<std::shared_ptr<FakeHttp::Request>>
FakeHttp::requestsFor(const std::string& url) const {
    std::vector<std::shared_ptr<Request>> out;
    for (auto& r : requests_) {
        if (r->url == url) {
            out.push_back(r);
        }
    }
    return out;
}

void FakeHttp::answer(const std::string& url, const HttpResult& result) {
    for (auto& r : requests_) {
        if (r->url == url && !r->image && !r->answered) {
            r->answered = true;
            // The queued call holds the request itself, so forgetAnswered() may drop it from the
            // list before delivery.
            ready_.emplace_back([r, result] { r->textDone(result); });
        }
    }
}

void FakeHttp::answerImage(const std::string& url, const ImageResult& result) {
    for (auto& r : requests_) {
        if (r->url == url && r->image && !r->answered) {
            r->answered = true;
            ready_.emplace_back([r, result] { r->imageDone(result); });
        }
    }
}

void FakeHttp::poll() {
    // The queue is moved out first because callbacks may make requests that are answered at once.
    // Those land in the emptied queue and wait for the next poll instead of growing the one being
    // walked.
    auto batch = std::move(ready_);
    ready_.clear();
    for (auto& fn : batch) {
        fn();
    }
}

std::size_t FakeHttp::pending() const {
    // An answered request leaves this count but stays in the queue until polled: one open and one
    // undelivered make 2.
    auto open =
        std::count_if(requests_.begin(), requests_.end(), [](auto& r) { return !r->answered; });
    return static_cast<std::size_t>(open) + ready_.size();
}

bool FakeBrowser::open(const std::string& url, const std::string& /*window*/) {
    // Applies the stage's own address check, so a test sees a refusal for anything but a web
    // address.
    if (!isWebAddress(url)) {
        refused.push_back(url);
        return false;
    }
    opened.push_back(url);
    return true;
}

void FakeVideo::load(const VideoSource& s, std::function<void(VideoEvent)> events) {
    source = s;
    events_ = std::move(events);
    // A new load discards the earlier view and counts as not loaded until Initialised is emitted.
    view_.reset();
    isLoaded = false;
    ++loads;
}

void FakeVideo::setSize(int w, int h) {
    calls.push_back("setSize " + std::to_string(w) + "x" + std::to_string(h));
}

void FakeVideo::destroy() {
    calls.emplace_back("destroy");
}

void FakeVideo::cueVideoById(const std::string& id, double start) {
    std::ostringstream call;
    // Streamed because std::to_string would write a start of 1 as 1.000000.
    call << "cueVideoById " << id << " " << start;
    calls.push_back(call.str());
}

void FakeVideo::emit(VideoEvent e) {
    // The view exists before the handler runs, so the handler can already take it.
    if (e == VideoEvent::Initialised) {
        isLoaded = true;
        view_ = std::make_shared<DisplayObject>();
        view_->setName("player");
    }
    if (events_) {
        events_(e);
    }
}

} // namespace engine::testkit
