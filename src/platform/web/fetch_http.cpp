#include "fetch_http.h"

#include "platform/download/decode_picture.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

// emscripten_fetch keeps each request's XMLHttpRequest at Fetch.xhrs[id - 1].
// clang-format off
EM_JS(void, lockroom_abort_request, (uint32_t id), {
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) xhr.abort();
});
// clang-format on

namespace engine::web {

struct FetchHttp::Load {
    uint64_t id = 0;
    FetchHttp* owner = nullptr;
    TextDone text;
    ImageDone image;
    emscripten_fetch_t* fetch = nullptr;
    double startedMs = 0;
};

namespace {

HttpResult failure(std::string error, int status = 0) {
    HttpResult r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

// Closing a fetch that is still under way frees its record but leaves the request running,
// which would later write into the freed record; so it is aborted first. An aborted
// request calls nothing back, and its record then counts as done.
void abortAndClose(emscripten_fetch_t* fetch) {
    fetch->userData = nullptr;
    lockroom_abort_request(fetch->id);
    emscripten_fetch_close(fetch);
}

} // namespace

FetchHttp::FetchHttp(download::HttpLimits limits) : limits_(limits) {}

FetchHttp::~FetchHttp() {
    for (auto& [id, load] : loads_) {
        if (load->fetch) {
            abortAndClose(load->fetch);
        }
    }
}

uint64_t FetchHttp::getText(const std::string& url, TextDone done) {
    return start(url, std::move(done), nullptr);
}

uint64_t FetchHttp::getImage(const std::string& url, ImageDone done) {
    return start(url, nullptr, std::move(done));
}

uint64_t FetchHttp::start(const std::string& url, TextDone text, ImageDone image) {
    auto load = std::make_unique<Load>();
    load->id = nextId_++;
    load->owner = this;
    load->text = std::move(text);
    load->image = std::move(image);
    const uint64_t id = load->id;
    if (!isWebAddress(url)) {
        finished_.emplace_back(std::move(load), failure("only http and https addresses load"));
        return id;
    }

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Straight to the network: no copy is kept in the page's IndexedDB.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<uint32_t>(limits_.time.count());
    attr.onsuccess = &FetchHttp::succeeded;
    attr.onerror = &FetchHttp::failed;
    attr.onprogress = &FetchHttp::progressed;
    attr.userData = load.get();
    load->startedMs = emscripten_get_now();
    loads_.emplace(id, std::move(load));
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    auto it = loads_.find(id);
    if (it == loads_.end()) {
        return id; // it failed at once, and failed() has moved it on already
    }
    if (!fetch) {
        finished_.emplace_back(std::move(it->second), failure("could not start the load"));
        loads_.erase(it);
        return id;
    }
    it->second->fetch = fetch;
    return id;
}

void FetchHttp::finish(Load& load, HttpResult result) {
    auto it = loads_.find(load.id);
    if (it == loads_.end()) {
        return;
    }
    std::unique_ptr<Load> owned = std::move(it->second);
    loads_.erase(it);
    if (owned->fetch) {
        owned->fetch->userData = nullptr;
        emscripten_fetch_close(owned->fetch);
        owned->fetch = nullptr;
    }
    finished_.emplace_back(std::move(owned), std::move(result));
}

void FetchHttp::succeeded(emscripten_fetch_t* fetch) {
    auto* load = static_cast<Load*>(fetch->userData);
    if (!load) {
        return;
    }
    load->fetch = fetch;
    FetchHttp& self = *load->owner;
    const int status = fetch->status;
    if (fetch->numBytes > self.limits_.bytes) {
        self.finish(*load, failure(self.limits_.tooLarge(), status));
        return;
    }
    HttpResult r;
    r.ok = true;
    r.status = status;
    r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    self.finish(*load, std::move(r));
}

void FetchHttp::failed(emscripten_fetch_t* fetch) {
    auto* load = static_cast<Load*>(fetch->userData);
    if (!load) {
        return;
    }
    load->fetch = fetch;
    FetchHttp& self = *load->owner;
    const int status = fetch->status;
    if (status >= 300 && status < 1000) {
        HttpResult r = failure("HTTP " + std::to_string(status), status);
        if (fetch->data && fetch->numBytes <= self.limits_.bytes) {
            r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        }
        self.finish(*load, std::move(r));
        return;
    }
    // The browser tells a page no more than that nothing came: a refused connection, an
    // unknown host and an answer that the server's CORS headers keep from this page look
    // alike. Only the time tells a timeout apart.
    double took = emscripten_get_now() - load->startedMs;
    if (took + 1 >= double(self.limits_.time.count())) {
        self.finish(*load, failure("no answer within " + std::to_string(self.limits_.time.count()) +
                                   " ms"));
    } else {
        self.finish(*load, failure("no answer (refused, unreachable or not allowed to this page)"));
    }
}

void FetchHttp::progressed(emscripten_fetch_t* fetch) {
    auto* load = static_cast<Load*>(fetch->userData);
    if (!load) {
        return;
    }
    FetchHttp& self = *load->owner;
    // Without streaming, dataOffset is what has arrived so far; totalBytes is what the
    // server announced, when it did.
    const uint64_t arrived = fetch->dataOffset + fetch->numBytes;
    if (fetch->totalBytes > self.limits_.bytes || arrived > self.limits_.bytes) {
        const int status = fetch->status;
        load->fetch = nullptr;
        abortAndClose(fetch);
        self.finish(*load, failure(self.limits_.tooLarge(), status));
    }
}

void FetchHttp::poll() {
    // Callbacks may start new loads; those wait for the next poll. Only one picture is
    // decoded per poll, so that a frame never waits for several.
    std::vector<std::pair<std::unique_ptr<Load>, HttpResult>> now;
    bool decoded = false;
    while (!finished_.empty()) {
        auto& front = finished_.front();
        bool isPicture = front.first->image && front.second.ok;
        if (isPicture && decoded) {
            break;
        }
        decoded = decoded || isPicture;
        now.push_back(std::move(front));
        finished_.pop_front();
    }
    for (auto& [load, result] : now) {
        deliver(*load, result);
    }
}

void FetchHttp::deliver(Load& load, HttpResult& result) {
    if (load.text) {
        load.text(result);
        return;
    }
    if (!load.image) {
        return;
    }
    if (!result.ok) {
        ImageResult failed;
        failed.error = result.error;
        load.image(failed);
        return;
    }
    load.image(download::decodeImage(result.body, limits_.imageSide));
}

} // namespace engine::web
