/*
 * Checks CurlHttp over real loopback connections, mostly against pages that httplib serves from
 * another thread. getText() and getImage() only ask for a load; its callback runs later, inside
 * poll() on the test's own thread, so tests keep calling poll() and their results need no lock.
 * Servers and the refusing socket are declared before the port, so they outlive it. The cases
 * cover statuses, redirects, limits on time and size, image decoding, and dropping the port in mid
 * load.
 */
#include "platform/sdl/http.h"
#include "support/pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::sdl {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Width and height differ, so a result with the two swapped would be caught.
constexpr int kImageWidth = 7;
constexpr int kImageHeight = 5;
// Red, green and blue differ from one another, so a wrong channel order shows.
constexpr SDL_Color kImageColour{200, 40, 90, 255};
// Has to stay above both the 300 ms limit and the 4 s loop of the slow server test, so that a late
// answer cannot pass for a load that ended at its limit.
constexpr auto kSlowAnswerAfter = 5s;

std::string makePng() {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kImageWidth, kImageHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(
        s, nullptr,
        SDL_MapRGBA(s->format, kImageColour.r, kImageColour.g, kImageColour.b, kImageColour.a));
    // SDL_RWFromMem writes into this fixed 64 KiB and cannot grow it, which is ample for 35
    // pixels.
    std::vector<char> buffer(1 << 16);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    // The 0 leaves the stream open, since its position is still needed: it is the size of the PNG.
    IMG_SavePNG_RW(s, out, 0);
    const auto size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    // A negative position, which SDL gives on an error, becomes an empty string instead of a huge
    // size.
    return std::string(buffer.data(), size_t(std::max<Sint64>(size, 0)));
}

// A local HTTP server with a fixed set of pages. Its slow page answers only once the
// test is over, or after kSlowAnswerAfter at the latest.
class TestServer {
public:
    TestServer() : png_(makePng()) {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, room", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The predicate covers a release that came before the wait began as well as a spurious
            // wake-up.
            released_.wait_for(lock, kSlowAnswerAfter, [this] { return over_; });
            res.set_content("late", "text/plain");
        });
        // Sent with its length, so a client can know the size before the body arrives.
        server_.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        // Sent in chunks without a total, so a client learns the size only by counting. The
        // provider is called again with the offset reached: for 5000 bytes it sends 4096, then
        // 904, then calls done().
        server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider(
                "text/plain", [total](size_t offset, httplib::DataSink& sink) {
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    std::string piece(std::min<size_t>(total - offset, 4096), 'x');
                    return sink.write(piece.data(), piece.size());
                });
        });
        // Counts down to /hello, so the number in the path is the number of redirects: /redirect/2
        // leads to /redirect/1 and that to /hello.
        server_.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            res.set_redirect(left <= 1 ? "/hello" : "/redirect/" + std::to_string(left - 1));
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get("/image.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(png_, "image/png");
        });
        server_.Get("/truncated.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(png_.substr(0, png_.size() / 2), "image/png");
        });
        // Binding is done here and only listening is left to the thread, so port_ is set before
        // the thread starts and url() is right once the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() does nothing to a server not yet listening, and join would then hang.
        const auto deadline = Clock::now() + 5s;
        while (!server_.is_running() && Clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
    }

    // The order matters. The flag is set under the mutex so that a /slow handler about to wait
    // cannot miss it, and the wake-up comes before stop() and join(), which could otherwise last
    // until that handler timed out.
    ~TestServer() {
        {
            std::lock_guard lock(mutex_);
            over_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::string& png() const { return png_; }

private:
    std::string png_;
    httplib::Server server_;
    int port_ = 0;
    // Joined in the destructor's body, while the members below, which the /slow handler uses,
    // still exist.
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool over_ = false;
};

// A loopback port that is taken but not listening, so connecting to it is refused.
class RefusingPort {
public:
    // The zeroed address asks for port 0, so the system picks a free one and getsockname() reads
    // back which. Keeping the socket open holds that number, so no other program can begin to
    // answer on it during the test.
    RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t length = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length);
        port_ = ntohs(addr.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_;
    int port_ = 0;
};

// Runs frames until the condition holds; false if it did not within a few seconds.
bool pollUntil(HttpPort& http, const std::function<bool()>& done) {
    const auto deadline = Clock::now() + 10s;
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        // Callbacks run in here, so without this call a condition that waits for a result would
        // stay false.
        http.poll();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// After a timeout the result is empty and the EXPECT has already failed. ASSERT cannot be used in
// a function that returns a value, so callers assert on the result themselves.
std::optional<HttpResult> loadText(CurlHttp& http, const std::string& url) {
    std::optional<HttpResult> result;
    http.getText(url, [&](const HttpResult& r) { result = r; });
    EXPECT_TRUE(pollUntil(http, [&] { return result.has_value(); })) << url << " never ended";
    return result;
}

TEST(CurlHttpTest, LoadsTextAndTellsAnErrorStatusApart) {
    TestServer server;
    CurlHttp http;

    auto hello = loadText(http, server.url("/hello"));
    ASSERT_TRUE(hello);
    EXPECT_TRUE(hello->ok) << hello->error;
    EXPECT_EQ(hello->status, 200);
    EXPECT_EQ(hello->body, "hello, room");

    auto missing = loadText(http, server.url("/missing"));
    ASSERT_TRUE(missing);
    // An error status counts as a failure with a message, yet the status and the body the server
    // sent are still handed over.
    EXPECT_FALSE(missing->ok);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->body, "no such page");
    EXPECT_FALSE(missing->error.empty());
}

TEST(CurlHttpTest, LoadsAskedForBeforeTheLibraryIsLoadedWaitForItAndThenGoOut) {
    TestServer server;
    CurlHttp http({}, CurlHttp::Loading::WhenAsked);
    std::optional<HttpResult> hello;
    http.getText(server.url("/hello"), [&](const HttpResult& r) { hello = r; });
    // These frames give a load that did not wait for the library the time to finish and be
    // noticed.
    for (int frame = 0; frame < 20; ++frame) {
        http.poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(hello) << "the load went out before the library was asked for";
    EXPECT_EQ(http.pending(), 1u) << "a load waiting for the library is pending";

    http.loadLibrary();
    ASSERT_TRUE(pollUntil(http, [&] { return hello.has_value(); }));
    EXPECT_TRUE(hello->ok) << hello->error;
    EXPECT_EQ(hello->body, "hello, room");
    auto missing = loadText(http, server.url("/missing"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404) << "loads asked for later go straight out";
}

TEST(CurlHttpTest, CompletionsArriveOnlyInPoll) {
    TestServer server;
    RefusingPort refusing;
    CurlHttp http;
    int done = 0;
    std::vector<uint64_t> ids;
    // One load succeeds, one is refused by the other end and one is refused for its scheme. The
    // last needs no network, so it is the one most easily reported straight from getText().
    for (const auto& url :
         {server.url("/hello"), refusing.url(), std::string("file:///etc/hostname")}) {
        ids.push_back(http.getText(url, [&](const HttpResult&) { ++done; }));
    }
    // Leaves the loads time to end without a poll(), so that a callback from elsewhere would show
    // in the count.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(done, 0) << "a completion arrived outside poll()";
    EXPECT_TRUE(pollUntil(http, [&] { return done == 3; }));
    // unique() compares neighbours only, so the ids are sorted first. It returns the end when it
    // found no duplicate.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "two loads share an id";
    EXPECT_EQ(http.pending(), 0u);
}

TEST(CurlHttpTest, FollowsUpToFiveRedirectsAndOnlyToTheWeb) {
    TestServer server;
    RefusingPort refusing;
    CurlHttp http;
    struct Case {
        std::string url;
        bool ok;
    };
    // /redirect/5 goes through 4, 3, 2 and 1 to /hello, which makes five redirects; /redirect/6
    // needs a sixth. /to-file starts on the web and leads to a file, so checking the scheme of the
    // first address is not enough.
    const Case cases[] = {
        {server.url("/redirect/5"), true}, {server.url("/redirect/6"), false},
        {server.url("/to-file"), false},   {refusing.url(), false},
        {"file:///etc/hostname", false},   {"ftp://127.0.0.1/", false},
        {"dict://127.0.0.1/", false},      {"not an address", false},
    };
    for (const auto& c : cases) {
        auto result = loadText(http, c.url);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->ok, c.ok) << c.url << ": " << result->error;
        if (c.ok) {
            EXPECT_EQ(result->body, "hello, room") << c.url;
        } else {
            EXPECT_FALSE(result->error.empty()) << c.url << " failed without saying why";
        }
    }
}

TEST(CurlHttpTest, ASlowServerNeverHoldsUpAFrameAndFailsAtTheTimeLimit) {
    TestServer server;
    const auto limit = 300ms;
    CurlHttp http(HttpLimits{limit});
    std::optional<HttpResult> slow, quick;
    const auto started = Clock::now();
    http.getText(server.url("/slow"), [&](const HttpResult& r) { slow = r; });
    http.getText(server.url("/hello"), [&](const HttpResult& r) { quick = r; });

    Clock::duration longestFrame{};
    int framesWhileWaiting = 0;
    // Gives up at 4 s, before the server answers at 5 s, so a load without a working time limit
    // leaves slow empty.
    while (!slow && Clock::now() - started < 4s) {
        const auto frame = Clock::now();
        http.poll();
        // Only poll() is timed; the sleep below is outside the measured frame.
        longestFrame = std::max(longestFrame, Clock::now() - frame);
        // The frame in which the slow load ends is not counted as waiting.
        framesWhileWaiting += slow ? 0 : 1;
        std::this_thread::sleep_for(1ms);
    }
    const auto took = Clock::now() - started;

    ASSERT_TRUE(quick);
    EXPECT_TRUE(quick->ok) << "the quick page waited for the slow one: " << quick->error;
    ASSERT_TRUE(slow) << "the slow load never ended";
    EXPECT_FALSE(slow->ok);
    EXPECT_FALSE(slow->error.empty());
    EXPECT_GE(took, limit) << "the load ended before its time limit";
    EXPECT_LT(took, kSlowAnswerAfter) << "the load waited for the server";
    // Half the limit is 150 ms, while a poll() that blocked until the load failed would take about
    // 300 ms.
    EXPECT_LT(longestFrame, limit / 2) << "poll() waited for the network";
    EXPECT_GT(framesWhileWaiting, 10);
}

TEST(CurlHttpTest, DroppingThePortWithLoadsUnderWayCallsNothingBack) {
    TestServer server;
    // Declared outside the block, so it can be read after the port is gone and a callback made
    // during its destruction would still show.
    bool called = false;
    {
        CurlHttp http;
        http.getText(server.url("/slow"), [&](const HttpResult&) { called = true; });
        http.poll();
        // Asked for after the last poll(), so this failure is still undelivered when the port
        // goes, while the slow transfer is still open.
        http.getText("file:///etc/hostname", [&](const HttpResult&) { called = true; });
    }
    EXPECT_FALSE(called);
}

TEST(CurlHttpTest, RefusesAnswersPastTheSizeLimit) {
    TestServer server;
    struct Case {
        std::string path;
        size_t limit;
        bool ok;
    };
    const size_t small = 1000;
    const size_t standard = HttpLimits{}.bytes;
    // Each limit is met exactly and then passed by one byte. The sized pages announce their
    // length, while the chunked ones can be refused only by counting what arrives; the last sends
    // 2097153 bytes against a limit of 2097152.
    const Case cases[] = {
        {"/sized/1000", small, true},
        {"/sized/1001", small, false},
        {"/chunked/1000", small, true},
        {"/chunked/1001", small, false},
        {"/chunked/" + std::to_string(standard), standard, true},
        {"/chunked/" + std::to_string(standard + 1), standard, false},
    };
    for (const auto& c : cases) {
        CurlHttp http(HttpLimits{15s, c.limit});
        auto result = loadText(http, server.url(c.path));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->ok, c.ok) << c.path << " with a limit of " << c.limit << " bytes";
        if (c.ok) {
            // The pages that succeed are exactly as long as their limit, so this also shows that
            // nothing was cut off.
            EXPECT_EQ(result->body.size(), c.limit) << c.path;
        } else {
            EXPECT_LE(result->body.size(), c.limit) << c.path << " kept more than its limit";
        }
    }
    EXPECT_EQ(HttpLimits{}.bytes, size_t(2) << 20);
    EXPECT_EQ(HttpLimits{}.time, 15s);
}

TEST(CurlHttpTest, DecodesAnImageIntoASurfaceOfItsSize) {
    TestServer server;
    CurlHttp http;
    std::optional<ImageResult> result;
    http.getImage(server.url("/image.png"), [&](const ImageResult& r) { result = r; });
    ASSERT_TRUE(pollUntil(http, [&] { return result.has_value(); }));
    ASSERT_TRUE(result->ok) << result->error;
    ASSERT_TRUE(result->image);
    EXPECT_EQ(result->image->width, kImageWidth);
    EXPECT_EQ(result->image->height, kImageHeight);

    // The surface still belongs to the image, so only the converted copy is freed below.
    auto* surface = static_cast<SDL_Surface*>(result->image->pixels.get());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, kImageWidth);
    // Converted to one known byte order, so the first pixel can be read whatever format the
    // decoder chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    SDL_Color pixel{};
    SDL_GetRGBA(*static_cast<Uint32*>(rgba->pixels), rgba->format, &pixel.r, &pixel.g, &pixel.b,
                &pixel.a);
    SDL_FreeSurface(rgba);
    EXPECT_EQ(pixel.r, kImageColour.r);
    EXPECT_EQ(pixel.g, kImageColour.g);
    EXPECT_EQ(pixel.b, kImageColour.b);
}

TEST(CurlHttpTest, ABodyThatIsNoWholeImageIsACleanFailure) {
    TestServer server;
    CurlHttp http;
    // Half a PNG, plain text, an error page and an empty body: each has to end with a message and
    // no image.
    for (const char* path : {"/truncated.png", "/hello", "/missing", "/sized/0"}) {
        std::optional<ImageResult> result;
        http.getImage(server.url(path), [&](const ImageResult& r) { result = r; });
        ASSERT_TRUE(pollUntil(http, [&] { return result.has_value(); })) << path;
        EXPECT_FALSE(result->ok) << path;
        EXPECT_FALSE(result->image) << path;
        EXPECT_FALSE(result->error.empty()) << path;
    }
}

TEST(CurlHttpTest, AnOversizeIconFailsAndTheNextLoadsAsUsual) {
    httplib::Server server;
    // The handlers capture both strings by reference, so they have to live until the server's
    // thread is joined. At four bytes a pixel, 16000 by 16000 would take 1,024,000,000 bytes.
    const std::string huge = lockroom_test::pngClaiming(16000, 16000);
    const std::string small = lockroom_test::pictureOf(64, 64, lockroom_test::PictureKind::Jpeg);
    server.Get("/huge.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(huge, "image/png");
    });
    server.Get("/small.jpg", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(small, "image/jpeg");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    {
        CurlHttp http;
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        // The two loads may end in either order, so results are told apart by ok and not by
        // position.
        std::vector<ImageResult> results;
        http.getImage(base + "/huge.png", [&](const ImageResult& r) { results.push_back(r); });
        http.getImage(base + "/small.jpg", [&](const ImageResult& r) { results.push_back(r); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits for the port to have nothing pending, not for two results, so a load that ended
        // without its callback is caught by the ASSERT below.
        while (http.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(results.size(), 2u);
        int good = 0;
        for (const ImageResult& r : results) {
            if (r.ok) {
                ++good;
                EXPECT_EQ(r.image->width, 64);
            } else {
                // The message has to name the size that was refused.
                EXPECT_NE(r.error.find("16000"), std::string::npos) << r.error;
            }
        }
        EXPECT_EQ(good, 1);
    }
    // The block above has already destroyed the port, so none of its loads is under way when the
    // server stops.
    server.stop();
    thread.join();
}

} // namespace
} // namespace engine::sdl
