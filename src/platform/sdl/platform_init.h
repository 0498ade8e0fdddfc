#pragma once

#include <string>

namespace engine::sdl {

// Starts SDL's video and event subsystems and the font engine, once per process; later
// calls only report. False with the reason in `error` when they cannot start.
bool initVideoAndFonts(std::string* error = nullptr);
// The same in two steps, for a program that starts the font engine elsewhere meanwhile.
bool initVideo(std::string* error = nullptr);
bool initFonts(std::string* error = nullptr);

} // namespace engine::sdl
