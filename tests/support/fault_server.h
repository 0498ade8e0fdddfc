#pragma once

// A real HTTP server on 127.0.0.1 whose answers go wrong in the ways the network does. The
// first segment of a path names the answer, so that a setting such as a server address can
// point a whole load at one fault: "http://127.0.0.1:PORT/drip" + "/admin/feed.php".

#include "platform/testing/harness.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lockroom_test {

class FaultServer {
public:
    // The answers, by the path's first segment.
    static constexpr const char* kOk = "ok";       // 200 with body(path)
    static constexpr const char* kNever = "never"; // no answer at all
    static constexpr const char* kDrip = "drip";   // a byte a second, for ever
    static constexpr const char* kNotFound = "404";
    static constexpr const char* kServerError = "500";
    static constexpr const char* kRedirectLoop = "loop";   // a redirect to itself
    static constexpr const char* kMalformed = "malformed"; // 200, XML cut off mid-element
    static constexpr const char* kHuge = "huge";           // 200, 10 MB
    static constexpr const char* kText = "text";           // 200, words instead of a picture
    static constexpr const char* kTruncated = "truncated"; // 200, the first half of body(path)
    static constexpr const char* kLate = "late";           // the first answer after a while, as ok

    // What "ok", "truncated" and "late" answer for a path.
    std::function<std::string(const std::string& path)> body = [](const std::string&) {
        return std::string("ok");
    };
    std::chrono::milliseconds lateBy{600};

    FaultServer() {
        server_.Get(R"(/([^/]+)(/.*)?)", [this](const httplib::Request& req,
                                                httplib::Response& res) { answer(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the server listens would leave it listening for good.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~FaultServer() {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    bool listening() const { return port_ > 0; }
    std::string url(const std::string& fault) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + fault;
    }
    // A server address on this machine that nothing listens on: a refused connection.
    static std::string refusedUrl() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    }
    int hits(const std::string& fault) {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(std::count(seen_.begin(), seen_.end(), fault));
    }

private:
    // Waits until `ms` have passed or the server stops; false when it stops.
    bool pause(std::chrono::milliseconds ms) {
        auto until = std::chrono::steady_clock::now() + ms;
        while (!stopping_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !stopping_;
    }

    void answer(const httplib::Request& req, httplib::Response& res) {
        const std::string fault = req.matches[1];
        bool first = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            first = std::find(seen_.begin(), seen_.end(), fault) == seen_.end();
            seen_.push_back(fault);
        }
        if (fault == kNever) {
            pause(std::chrono::hours(1));
            return;
        }
        if (fault == kDrip) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                if (!pause(std::chrono::seconds(1))) {
                    return false;
                }
                return sink.write("x", 1);
            });
            return;
        }
        if (fault == kNotFound || fault == kServerError) {
            res.status = std::stoi(fault);
            res.set_content("<html>no</html>", "text/html");
            return;
        }
        if (fault == kRedirectLoop) {
            res.set_redirect(req.path);
            return;
        }
        if (fault == kMalformed) {
            res.set_content("<games><Escape_Game><data><game_name>Cut", "text/xml");
            return;
        }
        if (fault == kHuge) {
            res.set_content(std::string(10u << 20, 'x'), "application/octet-stream");
            return;
        }
        if (fault == kText) {
            res.set_content("this is no picture", "image/png");
            return;
        }
        if (fault == kLate && first && !pause(lateBy)) {
            return;
        }
        std::string b = body(req.path);
        if (fault == kTruncated) {
            b.resize(b.size() / 2);
        }
        res.set_content(b, "application/octet-stream");
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::string> seen_;
};

// Runs the game frame by frame in real time until `done` holds or `realMs` pass, and keeps
// the longest real time that one frame took: a load must never hold a frame up.
struct FrameWatch {
    std::chrono::milliseconds longest{0};
    uint64_t frames = 0;
    bool run(engine::testkit::Harness& h, const std::function<bool()>& done, int realMs) {
        using namespace std::chrono;
        auto until = steady_clock::now() + milliseconds(realMs);
        while (!done()) {
            if (steady_clock::now() > until) {
                return false;
            }
            auto start = steady_clock::now();
            h.advanceFrame();
            longest = std::max(longest, duration_cast<milliseconds>(steady_clock::now() - start));
            ++frames;
            std::this_thread::sleep_for(milliseconds(2));
        }
        return true;
    }
};

// Longer than this, a frame was held up by a load rather than slow.
inline constexpr std::chrono::milliseconds kHeldUpFrame{250};

} // namespace lockroom_test
