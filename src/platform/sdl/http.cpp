#include "http.h"

#include "platform/download/decode_picture.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>
#include <vector>

namespace engine::sdl {

namespace {

constexpr long kMaxRedirects = 5;

CURLM* multiOf(void* m) {
    return static_cast<CURLM*>(m);
}

HttpResult failure(std::string error) {
    HttpResult r;
    r.error = std::move(error);
    return r;
}

} // namespace

struct CurlHttp::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    TextDone text;
    ImageDone image;
    std::string body;
    std::size_t limit = 0;
    bool overLimit = false;
    char error[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
    }

    static size_t onData(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t length = size * count;
        if (length > t->limit - t->body.size()) {
            t->overLimit = true;
            return 0; // anything but length aborts the transfer
        }
        t->body.append(data, length);
        return length;
    }
};

CurlHttp::CurlHttp(HttpLimits limits) : limits_(limits) {
    static std::once_flag global;
    std::call_once(global, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Before any worker may decode.
        download::prepareDecoders();
    });
    multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(multiOf(multi_), transfer->easy);
    }
    transfers_.clear();
    if (multi_) {
        curl_multi_cleanup(multiOf(multi_));
    }
}

uint64_t CurlHttp::getText(const std::string& url, TextDone done) {
    return start(url, std::move(done), nullptr);
}

uint64_t CurlHttp::getImage(const std::string& url, ImageDone done) {
    return start(url, nullptr, std::move(done));
}

uint64_t CurlHttp::start(const std::string& url, TextDone text, ImageDone image) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->text = std::move(text);
    t->image = std::move(image);
    t->limit = limits_.bytes;
    const uint64_t id = t->id;

    t->easy = multi_ ? curl_easy_init() : nullptr;
    if (!t->easy) {
        finished_.emplace_back(std::move(t), failure("could not start the load"));
        return id;
    }
    CURL* easy = t->easy;
    CURLcode set = CURLE_OK;
    auto option = [&](CURLoption o, auto value) {
        if (set == CURLE_OK) {
            set = curl_easy_setopt(easy, o, value);
        }
    };
    option(CURLOPT_URL, url.c_str());
    option(CURLOPT_PROTOCOLS_STR, "http,https");
    option(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    option(CURLOPT_FOLLOWLOCATION, 1L);
    option(CURLOPT_MAXREDIRS, kMaxRedirects);
    option(CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.time.count()));
    // Refuses an announced oversize answer before any of it arrives; onData catches
    // the rest.
    option(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.bytes));
    option(CURLOPT_NOSIGNAL, 1L);
    option(CURLOPT_WRITEFUNCTION, &Transfer::onData);
    option(CURLOPT_WRITEDATA, static_cast<void*>(t.get()));
    option(CURLOPT_ERRORBUFFER, t->error);
    option(CURLOPT_USERAGENT, "Lockroom");
    if (set != CURLE_OK) {
        finished_.emplace_back(std::move(t), failure(curl_easy_strerror(set)));
        return id;
    }
    if (curl_multi_add_handle(multiOf(multi_), easy) != CURLM_OK) {
        finished_.emplace_back(std::move(t), failure("could not start the load"));
        return id;
    }
    transfers_.emplace(easy, std::move(t));
    return id;
}

void CurlHttp::poll() {
    std::vector<std::pair<std::unique_ptr<Transfer>, HttpResult>> done;
    for (auto& early : finished_) {
        done.push_back(std::move(early));
    }
    finished_.clear();

    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(multiOf(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto found = transfers_.find(easy);
            curl_multi_remove_handle(multiOf(multi_), easy);
            if (found == transfers_.end()) {
                continue;
            }
            std::unique_ptr<Transfer> t = std::move(found->second);
            transfers_.erase(found);

            HttpResult r;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            r.status = static_cast<int>(status);
            if (t->overLimit || code == CURLE_FILESIZE_EXCEEDED) {
                r.error = limits_.tooLarge();
            } else if (code != CURLE_OK) {
                r.error = t->error[0] ? t->error : curl_easy_strerror(code);
            } else if (status >= 400) {
                r.error = "HTTP " + std::to_string(status);
            } else {
                r.ok = true;
            }
            r.body = std::move(t->body);
            done.emplace_back(std::move(t), std::move(r));
        }
    }

    // Callbacks run last: they may start new loads.
    deliverDecoded();
    for (auto& [transfer, result] : done) {
        deliver(std::move(transfer), std::move(result));
    }
}

void CurlHttp::deliver(std::unique_ptr<Transfer> t, HttpResult result) {
    if (t->text) {
        t->text(result);
        return;
    }
    if (!t->image) {
        return;
    }
    if (!result.ok) {
        ImageResult failed;
        failed.error = result.error;
        t->image(failed);
        return;
    }
    std::future<ImageResult> decoded =
        std::async(std::launch::async, [body = std::move(result.body), side = limits_.imageSide] {
            // SDL_image 2.6's PNG and JPEG loaders call IMG_Init at every load, which writes
            // its global set of started loaders: two loads side by side race on it. (The
            // art's SVG loader never calls it, so the art workers need no such lock.)
            static std::mutex oneAtATime;
            std::lock_guard<std::mutex> lock(oneAtATime);
            return download::decodeImage(body, side);
        });
    decodes_.emplace_back(std::move(t), std::move(decoded));
}

void CurlHttp::deliverDecoded() {
    // In the order the loads finished; a callback may start loads of its own.
    while (!decodes_.empty() &&
           decodes_.front().second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        auto [transfer, decoded] = std::move(decodes_.front());
        decodes_.pop_front();
        transfer->image(decoded.get());
    }
}

} // namespace engine::sdl
