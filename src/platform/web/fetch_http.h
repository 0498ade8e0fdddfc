#pragma once

#include "platform/download/http_limits.h"
#include "platform/ports.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>

struct emscripten_fetch_t;

namespace engine::web {

// HTTP(S) loads in a browser, through emscripten_fetch (the page's XMLHttpRequest): a
// browser gives a page no sockets of its own. It keeps the desktop port's contract:
// starting a load returns at once, results good or bad reach their callbacks only in
// poll(), only http and https are loaded, and an answer past the time or size limit is a
// failure. A server of another origin than the page's must allow that origin (CORS), or
// the browser hands over nothing but a failure. Pictures are decoded in poll(), one per
// call, since a page has no threads here.
class FetchHttp : public HttpPort {
public:
    explicit FetchHttp(download::HttpLimits limits = {});
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    uint64_t getText(const std::string& url, TextDone done) override;
    uint64_t getImage(const std::string& url, ImageDone done) override;
    void poll() override;
    std::size_t pending() const override { return loads_.size() + finished_.size(); }

private:
    struct Load;

    uint64_t start(const std::string& url, TextDone text, ImageDone image);
    void finish(Load& load, HttpResult result);
    static void succeeded(emscripten_fetch_t* fetch);
    static void failed(emscripten_fetch_t* fetch);
    static void progressed(emscripten_fetch_t* fetch);
    void deliver(Load& load, HttpResult& result);

    download::HttpLimits limits_;
    uint64_t nextId_ = 1;
    std::map<uint64_t, std::unique_ptr<Load>> loads_; // under way
    // Ended, waiting for the next poll, in the order they ended.
    std::deque<std::pair<std::unique_ptr<Load>, HttpResult>> finished_;
};

} // namespace engine::web
