// The browser's HTTP and browser ports on a page of their own, driven by
// tests/web/ports.test.mjs: the page passes the limits and what to do as arguments, and every
// result is handed back to it.
//
//   lockroom-ports-probe BYTES MS (text|image|dropped|open):URL...
//
// "dropped" loads go through a port of their own that is destroyed while they are under
// way; none of their callbacks may ever run. "open" asks the browser port to open the
// address; its result's ok is what open() returned.
#include "platform/sdl/browser.h"
#include "platform/web/fetch_http.h"
#include "platform/web/open_tab.h"

#include <SDL.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// clang-format off
EM_JS(void, probe_result, (int index, int inPoll, int ok, int status, const char* error,
                           int bytes, int width, int height), {
    Module.probe.result({index, inPoll: !!inPoll, ok: !!ok, status, error: UTF8ToString(error),
                         bytes, width, height});
});
EM_JS(void, probe_done, (), { Module.probe.done(); });
// clang-format on

namespace {

struct Probe {
    std::unique_ptr<engine::web::FetchHttp> http;
    std::unique_ptr<engine::web::FetchHttp> dropped;
    size_t expected = 0;
    size_t arrived = 0;
    bool polling = false;
    double startedMs = 0;
};

Probe& probe() {
    static Probe p;
    return p;
}

void report(int index, const engine::HttpResult& r) {
    Probe& p = probe();
    ++p.arrived;
    probe_result(index, p.polling, r.ok, r.status, r.error.c_str(), int(r.body.size()), 0, 0);
}

void reportImage(int index, const engine::ImageResult& r) {
    Probe& p = probe();
    ++p.arrived;
    int w = r.image ? r.image->width : 0;
    int h = r.image ? r.image->height : 0;
    probe_result(index, p.polling, r.ok, 0, r.error.c_str(), 0, w, h);
}

void frame() {
    Probe& p = probe();
    p.polling = true;
    p.http->poll();
    p.polling = false;
    // The dropped port lives for a moment only: long enough for its loads to be under way.
    if (p.dropped && emscripten_get_now() - p.startedMs > 200) {
        p.dropped.reset();
    }
    if (p.arrived == p.expected && !p.dropped && p.http->pending() == 0) {
        emscripten_cancel_main_loop();
        probe_done();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    // Pictures are decoded by SDL_image, which needs SDL set up.
    SDL_Init(0);
    engine::download::HttpLimits limits;
    limits.bytes = std::strtoul(argv[1], nullptr, 10);
    limits.time = std::chrono::milliseconds(std::strtol(argv[2], nullptr, 10));
    Probe& p = probe();
    p.http = std::make_unique<engine::web::FetchHttp>(limits);
    p.dropped = std::make_unique<engine::web::FetchHttp>(limits);
    p.startedMs = emscripten_get_now();
    engine::sdl::SdlBrowser browser(engine::web::openInNewTab);
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        size_t colon = arg.find(':');
        std::string kind = arg.substr(0, colon);
        std::string url = arg.substr(colon + 1);
        int index = i - 3;
        if (kind == "image") {
            ++p.expected;
            p.http->getImage(url, [index](const engine::ImageResult& r) { reportImage(index, r); });
        } else if (kind == "open") {
            engine::HttpResult opened;
            opened.ok = browser.open(url, "_blank");
            ++p.expected;
            report(index, opened);
        } else if (kind == "dropped") {
            p.dropped->getText(url, [index](const engine::HttpResult& r) { report(index, r); });
        } else {
            ++p.expected;
            p.http->getText(url, [index](const engine::HttpResult& r) { report(index, r); });
        }
    }
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
