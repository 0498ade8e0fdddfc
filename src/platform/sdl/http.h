#pragma once

#include "platform/download/http_limits.h"
#include "platform/ports.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <future>
#include <map>
#include <memory>

namespace engine::sdl {

using download::HttpLimits;

// HTTP(S) loads through libcurl's multi interface. Starting a load returns at once;
// poll(), called once a frame, moves every transfer on without waiting and hands the
// finished ones, good or bad, to their callbacks. Only http and https are followed,
// redirects included. Pictures are decoded on a worker, one at a time, and handed over
// at a later poll, so that a frame never waits for one.
class CurlHttp : public HttpPort {
public:
    explicit CurlHttp(HttpLimits limits = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    uint64_t getText(const std::string& url, TextDone done) override;
    uint64_t getImage(const std::string& url, ImageDone done) override;
    void poll() override;

    std::size_t pending() const override {
        return transfers_.size() + finished_.size() + decodes_.size();
    }

private:
    struct Transfer;

    uint64_t start(const std::string& url, TextDone text, ImageDone image);
    void deliver(std::unique_ptr<Transfer> t, HttpResult result);
    void deliverDecoded();

    HttpLimits limits_;
    void* multi_ = nullptr; // CURLM*, kept out of this header
    uint64_t nextId_ = 1;
    std::map<void*, std::unique_ptr<Transfer>> transfers_; // keyed by CURL*
    // Loads that ended before they reached the network; delivered at the next poll.
    std::deque<std::pair<std::unique_ptr<Transfer>, HttpResult>> finished_;
    // Pictures being decoded, oldest first.
    std::deque<std::pair<std::unique_ptr<Transfer>, std::future<ImageResult>>> decodes_;
};

} // namespace engine::sdl
