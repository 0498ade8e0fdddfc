#pragma once

#include "platform/sdl/platform.h"
#include "platform/stage.h"

#include <functional>

namespace engine::web {

// Runs the platform's loop as the page's main loop: a browser must get control back after
// every turn, so nothing may block. After a turn that showed a frame the next one comes with
// the display's next frame; after one that showed nothing the page sleeps until the next
// tick, timer or tween end is due, and any input wakes it at once, so that an idle room
// costs next to nothing here too. Returns at once; `ended` is called when the game ends.
// The first frame (the first tick's, as Platform::begin makes it) waits, without blocking the
// page, until `firstFrameReady` holds: the browser reads its art in its own time.
// One loop per page: the platform and the stage must outlive it.
//
// wakeForWork: a sleeping loop takes its next turn at once, by timer and not by display
// frame: what came (a picture the browser has read) is work for the turn, and a frame is
// asked for only if the turn draws.
void runInBrowser(sdl::Platform& platform, Stage& stage, std::function<void(int)> ended,
                  std::function<bool()> firstFrameReady = {});
void wakeForWork();

} // namespace engine::web
