/*
 * Passes the address to the browser's window.open through a JavaScript function and returns true,
 * whatever came of it.
 */
#include "open_tab.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, lockroom_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on

namespace engine::web {

bool openInNewTab(const std::string& url) {
    lockroom_open_tab(url.c_str());
    return true;
}

} // namespace engine::web
