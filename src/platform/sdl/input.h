#pragma once

#include "platform/stage.h"

#include <SDL.h>

#include <optional>

namespace engine::sdl {

enum class AppFocus { Focused, Unfocused };
enum class TextInput { Off, On };
enum class PointerShape { Arrow, Hand };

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
    // The mouse pointer: a hand over what can be tapped.
    PointerShape pointerShape = PointerShape::Arrow;
    SDL_Cursor* cursor = nullptr; // the one shown, SDL's to free when its video ends
};

// Turns one SDL event into stage input: a single pointer in stage pixels from the mouse
// or the first finger, the keys the game knows, typing, focus changes and resizes.
void translateEvent(const SDL_Event& e, Stage& stage, InputState& state);

// Whether what takes input at this stage point (the engine's hit test) can be tapped: a
// button, or an object that hears presses or taps, or one inside such an object.
bool tappableAt(const Stage& stage, Point stagePoint);

// F11 and Alt+Enter, the keys that toggle fullscreen on a desktop; the game never sees them.
bool togglesFullscreen(const SDL_KeyboardEvent& key);

// The key an SDL key event stands for, if the game knows it.
std::optional<Key> keyOf(const SDL_Keysym& key);

// Runs SDL's text input (the on-screen keyboard on phones) exactly while an input text
// field has the stage's focus.
void syncTextInput(const Stage& stage, InputState& state);

} // namespace engine::sdl
