#pragma once

#include "platform/stage.h"

#include <SDL.h>

#include <optional>

namespace engine::sdl {

enum class AppFocus { Focused, Unfocused };
enum class TextInput { Off, On };

// What translation remembers between events.
struct InputState {
    // Renderer pixels per window point (above 1 on hi-DPI screens).
    double pixelsPerPointX = 1;
    double pixelsPerPointY = 1;
    AppFocus focus = AppFocus::Focused;
    // Which source drives the pointer while it is down: the mouse, or one finger.
    enum class Source { None, Mouse, Finger } source = Source::None;
    SDL_FingerID finger = 0;
    TextInput textInput = TextInput::Off;
};

// Turns one SDL event into stage input: a single pointer in stage pixels from the mouse
// or the first finger, the keys the game knows, typing, focus changes and resizes.
void translateEvent(const SDL_Event& e, Stage& stage, InputState& state);

// The key an SDL key event stands for, if the game knows it.
std::optional<Key> keyOf(const SDL_Keysym& key);

// Runs SDL's text input (the on-screen keyboard on phones) exactly while an input text
// field has the stage's focus.
void syncTextInput(const Stage& stage, InputState& state);

} // namespace engine::sdl
