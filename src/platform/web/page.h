#pragma once

#include <functional>

namespace engine::web {

// What the game tells its page (web/index.html): the first frame is about to be shown, so
// the loading bar can go; the game has ended (the player left it), so the page says so and
// offers to start again.
void tellPageShown();
void tellPageEnded(int exitCode);

// What the page tells the game: the sounds, which it fetches once the title is shown, are
// in the program's file system (or will not come: the game then plays without them). Called
// once, at once if they came before it was asked.
void whenSoundsArrive(std::function<void()> arrived);

} // namespace engine::web
