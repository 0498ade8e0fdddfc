#pragma once

#include <string>

namespace engine::web {

// Opens an address in a new tab of the player's browser, with no handle back to the game's
// page for what is opened there. The caller (SdlBrowser) lets only web addresses through.
// A browser tells a page nothing of whether its popup blocker kept the tab from opening,
// so this says only that the browser was asked.
bool openInNewTab(const std::string& url);

} // namespace engine::web
