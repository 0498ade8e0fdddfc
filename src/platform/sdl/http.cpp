#include "http.h"

#include "platform/run_time_library.h"
#include "worker_pool.h"

#include "platform/download/decode_picture.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>
#include <vector>

namespace engine::sdl {

// The functions of libcurl that the port calls.
struct CurlFunctions {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAdd = nullptr;
    decltype(&curl_multi_remove_handle) multiRemove = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
};

struct CurlLoad {
    const CurlFunctions* curl = nullptr; // null when it could not be loaded
    std::string error;
};

namespace {

constexpr long kMaxRedirects = 5;

// The program is not linked against libcurl: loading it and its TLS and authentication stack
// at start would cost about a tenth of the time to the first frame and a fifth of the memory
// by then, for a network wanted only afterwards. It is loaded by its runtime name instead.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// Loads the library and finds its functions; called once a process, on a worker.
CurlLoad openCurl() {
    std::string why;
    void* library = openRunTimeLibrary(kCurlLibrary, why);
    if (!library) {
        return {nullptr, "the network library cannot be loaded: " + why};
    }
    static CurlFunctions curl;
    bool found = lookUp(library, "curl_global_init", curl.globalInit) &&
                 lookUp(library, "curl_multi_init", curl.multiInit) &&
                 lookUp(library, "curl_multi_cleanup", curl.multiCleanup) &&
                 lookUp(library, "curl_multi_add_handle", curl.multiAdd) &&
                 lookUp(library, "curl_multi_remove_handle", curl.multiRemove) &&
                 lookUp(library, "curl_multi_perform", curl.multiPerform) &&
                 lookUp(library, "curl_multi_info_read", curl.multiInfoRead) &&
                 lookUp(library, "curl_easy_init", curl.easyInit) &&
                 lookUp(library, "curl_easy_cleanup", curl.easyCleanup) &&
                 lookUp(library, "curl_easy_setopt", curl.easySetopt) &&
                 lookUp(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                 lookUp(library, "curl_easy_strerror", curl.easyStrerror);
    if (!found) {
        return {nullptr, std::string(kCurlLibrary) + " lacks a function the game calls"};
    }
    return {&curl, {}};
}

// The one load of libcurl in the process, begun on a worker by the first port that wants it.
std::shared_future<const CurlLoad*> curlLoad() {
    static CurlLoad loaded;
    static std::shared_future<const CurlLoad*> load = WorkerPool::shared()
                                                          .start([]() -> const CurlLoad* {
                                                              loaded = openCurl();
                                                              return &loaded;
                                                          })
                                                          .share();
    return load;
}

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
    std::string url;
    const CurlFunctions* curl = nullptr;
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
            curl->easyCleanup(easy);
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

CurlHttp::CurlHttp(HttpLimits limits, Loading loading) : limits_(limits), loading_(loading) {}

CurlHttp::~CurlHttp() {
    for (auto& [easy, transfer] : transfers_) {
        curl_->multiRemove(multiOf(multi_), transfer->easy);
    }
    transfers_.clear();
    if (multi_) {
        curl_->multiCleanup(multiOf(multi_));
    }
}

void CurlHttp::loadLibrary() {
    if (!library_.valid()) {
        library_ = curlLoad();
    }
}

void CurlHttp::loadLibraryAndWait() {
    loadLibrary();
    library_.wait();
    libraryReady();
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
    t->url = url;
    t->text = std::move(text);
    t->image = std::move(image);
    t->limit = limits_.bytes;
    const uint64_t id = t->id;
    if (curl_ || !libraryError_.empty()) {
        begin(std::move(t));
        return id;
    }
    waiting_.push_back(std::move(t));
    if (loading_ == Loading::OnFirstLoad) {
        loadLibrary();
    }
    return id;
}

bool CurlHttp::libraryReady() {
    if (curl_ || !libraryError_.empty()) {
        return true;
    }
    if (!library_.valid() ||
        library_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    const CurlLoad& load = *library_.get();
    if (!load.curl) {
        libraryError_ = load.error;
        return true;
    }
    // Before any worker may decode what a transfer brings; not at the port's making, which
    // would load SDL_image before the first frame.
    download::prepareDecoders();
    // On the loop's thread, as libcurl asks of its global set-up; once a process.
    static std::once_flag global;
    static CURLcode started = CURLE_OK;
    std::call_once(global, [&] { started = load.curl->globalInit(CURL_GLOBAL_DEFAULT); });
    if (started != CURLE_OK) {
        libraryError_ =
            std::string("the network library cannot start: ") + load.curl->easyStrerror(started);
        return true;
    }
    curl_ = load.curl;
    multi_ = curl_->multiInit();
    return true;
}

void CurlHttp::begin(std::unique_ptr<Transfer> t) {
    if (!libraryError_.empty()) {
        finished_.emplace_back(std::move(t), failure(libraryError_));
        return;
    }
    t->curl = curl_;
    t->easy = multi_ ? curl_->easyInit() : nullptr;
    if (!t->easy) {
        finished_.emplace_back(std::move(t), failure("could not start the load"));
        return;
    }
    CURL* easy = t->easy;
    CURLcode set = CURLE_OK;
    auto option = [&](CURLoption o, auto value) {
        if (set == CURLE_OK) {
            set = curl_->easySetopt(easy, o, value);
        }
    };
    option(CURLOPT_URL, t->url.c_str());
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
        finished_.emplace_back(std::move(t), failure(curl_->easyStrerror(set)));
        return;
    }
    if (curl_->multiAdd(multiOf(multi_), easy) != CURLM_OK) {
        finished_.emplace_back(std::move(t), failure("could not start the load"));
        return;
    }
    transfers_.emplace(easy, std::move(t));
}

void CurlHttp::poll() {
    if (!waiting_.empty() && libraryReady()) {
        while (!waiting_.empty()) {
            begin(std::move(waiting_.front()));
            waiting_.pop_front();
        }
    }
    std::vector<std::pair<std::unique_ptr<Transfer>, HttpResult>> done;
    for (auto& early : finished_) {
        done.push_back(std::move(early));
    }
    finished_.clear();

    if (!transfers_.empty()) {
        int running = 0;
        curl_->multiPerform(multiOf(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl_->multiInfoRead(multiOf(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto found = transfers_.find(easy);
            curl_->multiRemove(multiOf(multi_), easy);
            if (found == transfers_.end()) {
                continue;
            }
            std::unique_ptr<Transfer> t = std::move(found->second);
            transfers_.erase(found);

            HttpResult r;
            long status = 0;
            curl_->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            r.status = static_cast<int>(status);
            if (t->overLimit || code == CURLE_FILESIZE_EXCEEDED) {
                r.error = limits_.tooLarge();
            } else if (code != CURLE_OK) {
                r.error = t->error[0] ? t->error : curl_->easyStrerror(code);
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
    // Ahead of the art made ahead: someone is looking at the panel that waits for it.
    std::future<ImageResult> decoded = WorkerPool::shared().start(
        [body = std::move(result.body), side = limits_.imageSide] {
            // SDL_image 2.6's PNG and JPEG loaders call IMG_Init at every load, which writes
            // its global set of started loaders: two loads side by side race on it. (The
            // art's SVG loader never calls it, so the art workers need no such lock.)
            static std::mutex oneAtATime;
            std::lock_guard<std::mutex> lock(oneAtATime);
            return download::decodeImage(body, side);
        },
        WorkerPool::Order::First);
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
