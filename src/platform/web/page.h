#pragma once

namespace engine::web {

// What the game tells its page (web/index.html): the first frame is about to be shown, so
// the loading bar can go; the game has ended (the player left it), so the page says so and
// offers to start again.
void tellPageShown();
void tellPageEnded(int exitCode);

} // namespace engine::web
