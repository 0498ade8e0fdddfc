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

// libcurl's functions as loaded, and the outcome of loading them (http.cpp).
struct CurlFunctions;
struct CurlLoad;

// HTTP(S) loads through libcurl's multi interface. Starting a load returns at once;
// poll(), called once a frame, moves every transfer on without waiting and hands the
// finished ones, good or bad, to their callbacks. Only http and https are followed,
// redirects included. Pictures are decoded on a worker, one at a time, and handed over
// at a later poll, so that a frame never waits for one.
// libcurl is loaded on a worker when the port first needs it (or when loadLibrary() says so);
// loads asked for before it is there wait for it, and when it cannot be loaded they fail,
// saying so.
class CurlHttp : public HttpPort {
public:
    // OnFirstLoad: the first load begins loading libcurl. WhenAsked: only loadLibrary() does,
    // so that a program can show its first frame before anything else takes the CPUs.
    enum class Loading { OnFirstLoad, WhenAsked };

    explicit CurlHttp(HttpLimits limits = {}, Loading loading = Loading::OnFirstLoad);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    uint64_t getText(const std::string& url, TextDone done) override;
    uint64_t getImage(const std::string& url, ImageDone done) override;
    void poll() override;

    std::size_t pending() const override {
        return waiting_.size() + transfers_.size() + finished_.size() + decodes_.size();
    }

    // Begins loading libcurl on a worker, unless it is loaded or loading already.
    void loadLibrary();
    // Loads libcurl and waits for it: for a program whose clock is not the wall's, where
    // a load's time-out on the game's clock would pass before the library is there.
    void loadLibraryAndWait();

private:
    struct Transfer;

    uint64_t start(const std::string& url, TextDone text, ImageDone image);
    // Whether libcurl is there, or known not to be; sets it up the first time it is.
    bool libraryReady();
    void begin(std::unique_ptr<Transfer> t);
    void deliver(std::unique_ptr<Transfer> t, HttpResult result);
    void deliverDecoded();

    HttpLimits limits_;
    Loading loading_;
    std::shared_future<const CurlLoad*> library_;
    const CurlFunctions* curl_ = nullptr; // once libcurl is loaded and set up
    std::string libraryError_;            // why it is not there
    void* multi_ = nullptr;               // CURLM*, kept out of this header
    // Loads asked for before libcurl was there, oldest first.
    std::deque<std::unique_ptr<Transfer>> waiting_;
    uint64_t nextId_ = 1;
    std::map<void*, std::unique_ptr<Transfer>> transfers_; // keyed by CURL*
    // Loads that ended before they reached the network; delivered at the next poll.
    std::deque<std::pair<std::unique_ptr<Transfer>, HttpResult>> finished_;
    // Pictures being decoded, oldest first.
    std::deque<std::pair<std::unique_ptr<Transfer>, std::future<ImageResult>>> decodes_;
};

} // namespace engine::sdl
