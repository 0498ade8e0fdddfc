/*
 * Routes SDL events to the stage as pointer, key, text, focus and resize input. translateEvent
 * picks a handler by event type; the pointer handlers convert positions to stage pixels and
 * consult the InputState that the caller carries from event to event. Its source field gives the
 * pointer to one mouse press or one finger until the release, so a second cannot break in. The
 * focus, shape and text input fields hold what was last asked for, so repeats are dropped. The
 * pixel ratios must be up to date before a mouse or resize event is translated.
 */
#include "input.h"

#include "platform/leaves.h"

#include <cmath>

namespace engine::sdl {

namespace {

// With 2 pixels per point, a mouse at x 100 is at stage pixel 200.
Point fromWindowPoints(const InputState& s, int x, int y) {
    return {x * s.pixelsPerPointX, y * s.pixelsPerPointY};
}

Point fromTouch(const Stage& stage, float x, float y) {
    return {x * stage.stageWidth(), y * stage.stageHeight()};
}

// Several events can tell of one change, such as a window that is hidden and also loses focus; the
// stage hears of it once.
void setFocus(Stage& stage, InputState& s, AppFocus focus) {
    if (s.focus == focus) {
        return;
    }
    s.focus = focus;
    if (focus == AppFocus::Focused) {
        stage.focusGained();
    } else {
        stage.focusLost();
    }
}

void showPointerShape(PointerShape shape, InputState& s) {
    if (shape == s.pointerShape) {
        return;
    }
    // Remembered before the cursor is made, so a driver that cannot make one is asked once per
    // change of shape, not at every motion.
    s.pointerShape = shape;
    SDL_Cursor* cursor = SDL_CreateSystemCursor(
        shape == PointerShape::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (!cursor) {
        return; // a video driver without cursors (offscreen)
    }
    // Set before the old one is freed: freeing the cursor in use would make SDL fall back to its
    // default.
    SDL_SetCursor(cursor);
    if (s.cursor) {
        SDL_FreeCursor(s.cursor);
    }
    s.cursor = cursor;
}

// After the stage has handled the mouse: what is under it now may have changed too.
void followPointer(const Stage& stage, Point p, InputState& s) {
    showPointerShape(tappableAt(stage, p) ? PointerShape::Hand : PointerShape::Arrow, s);
}

void mouseButton(const SDL_MouseButtonEvent& b, Stage& stage, InputState& s) {
    // SDL also makes mouse events out of touches; those touches reach the stage through finger(),
    // so the copies are dropped.
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) {
        return;
    }
    Point p = fromWindowPoints(s, b.x, b.y);
    // A press counts only while nothing holds the pointer, and a release only if the mouse holds
    // it: a click during a touch does not reach the stage.
    if (b.type == SDL_MOUSEBUTTONDOWN && s.source == InputState::Source::None) {
        s.source = InputState::Source::Mouse;
        stage.pointerDown(p);
    } else if (b.type == SDL_MOUSEBUTTONUP && s.source == InputState::Source::Mouse) {
        s.source = InputState::Source::None;
        stage.pointerUp(p);
    }
    followPointer(stage, p, s);
}

void mouseMotion(const SDL_MouseMotionEvent& m, Stage& stage, InputState& s) {
    // Mouse movement must not drag a pointer that a finger holds. With no button down it still
    // passes, for hovering.
    if (m.which == SDL_TOUCH_MOUSEID || s.source == InputState::Source::Finger) {
        return;
    }
    Point p = fromWindowPoints(s, m.x, m.y);
    stage.pointerMove(p);
    followPointer(stage, p, s);
}

void finger(const SDL_TouchFingerEvent& f, Stage& stage, InputState& s) {
    // The reverse case: touches that SDL makes out of the mouse.
    if (f.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    Point p = fromTouch(stage, f.x, f.y);
    if (f.type == SDL_FINGERDOWN) {
        // If finger 7 is down when finger 8 lands, 8 is ignored until it lifts, even if 7 lifts
        // first, because its own press was never taken.
        if (s.source == InputState::Source::None) {
            s.source = InputState::Source::Finger;
            s.finger = f.fingerId;
            stage.pointerDown(p);
        }
        return;
    }
    if (s.source != InputState::Source::Finger || s.finger != f.fingerId) {
        return;
    }
    if (f.type == SDL_FINGERMOTION) {
        stage.pointerMove(p);
    } else {
        // Only the lift is left here, as translateEvent passes on just three finger types.
        s.source = InputState::Source::None;
        stage.pointerUp(p);
    }
}

void windowEvent(const SDL_WindowEvent& w, Stage& stage, InputState& s) {
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        setFocus(stage, s, AppFocus::Focused);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    // A hidden window (a browser tab behind another) may keep its keyboard focus.
    case SDL_WINDOWEVENT_HIDDEN:
        setFocus(stage, s, AppFocus::Unfocused);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // SDL reports both RESIZED and SIZE_CHANGED for one change; the latter comes for
        // every change, whoever made it.
        double w2 = std::round(w.data1 * s.pixelsPerPointX);
        double h2 = std::round(w.data2 * s.pixelsPerPointY);
        // Sizes are rounded to whole pixels before comparing: 801 points at 1.25 pixels each give
        // 1001.25, so 1001.
        if (w2 != stage.stageWidth() || h2 != stage.stageHeight()) {
            stage.resize(w2, h2);
        }
        break;
    }
    default:
        break;
    }
}

void keyEvent(const SDL_KeyboardEvent& k, Stage& stage) {
    if (k.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
        stage.deleteBack(); // held down, it goes on deleting
        return;
    }
    // The other keys act once per press, so Backspace has to be handled before this check.
    if (k.repeat) {
        return;
    }
    if (auto key = keyOf(k.keysym)) {
        stage.keyDown(*key);
    }
}

} // namespace

bool tappableAt(const Stage& stage, Point stagePoint) {
    // The climb stops short of the stage: a listener on the stage itself would otherwise make
    // every object on it count as tappable.
    for (const DisplayObject* o = stage.targetAt(stagePoint); o && o != &stage; o = o->parent()) {
        if (o->buttonMode() || o->listenerCount(EventType::Tap) > 0 ||
            o->listenerCount(EventType::Press) > 0 || o->listenerCount(EventType::Release) > 0) {
            return true;
        }
    }
    return false;
}

bool togglesFullscreen(const SDL_KeyboardEvent& key) {
    // Repeats are refused, or holding the keys would flip the window back and forth.
    if (key.type != SDL_KEYDOWN || key.repeat) {
        return false;
    }
    SDL_Scancode code = key.keysym.scancode;
    bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    return code == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

// Tries the physical key first, then the symbol the layout gives it, so a Menu or Find key that
// comes under another scancode is still found.
std::optional<Key> keyOf(const SDL_Keysym& key) {
    switch (key.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return Key::Back;
    case SDL_SCANCODE_MENU:
        return Key::Menu;
    case SDL_SCANCODE_AC_SEARCH:
        return Key::Search;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    default:
        break;
    }
    switch (key.sym) {
    case SDLK_MENU:
        return Key::Menu;
    case SDLK_FIND:
        return Key::Search;
    default:
        break;
    }
    return std::nullopt;
}

void translateEvent(const SDL_Event& e, Stage& stage, InputState& state) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(e.button, stage, state);
        break;
    case SDL_MOUSEMOTION:
        mouseMotion(e.motion, stage, state);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(e.tfinger, stage, state);
        break;
    case SDL_KEYDOWN:
        keyEvent(e.key, stage);
        break;
    case SDL_TEXTINPUT:
        stage.typeText(e.text.text);
        break;
    case SDL_WINDOWEVENT:
        windowEvent(e.window, stage, state);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setFocus(stage, state, AppFocus::Unfocused);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setFocus(stage, state, AppFocus::Focused);
        break;
    default:
        break;
    }
}

void syncTextInput(const Stage& stage, InputState& state) {
    const TextField* field = stage.focus();
    TextInput wanted = field && field->isInput() ? TextInput::On : TextInput::Off;
    if (wanted == state.textInput) {
        return;
    }
    state.textInput = wanted;
    // On implies that field is not null, so it is used below without a check.
    if (wanted == TextInput::On) {
        // Tells an input method where the field is, in window points.
        Rect box = field->boundsOrEmpty();
        // Undoes the scaling of fromWindowPoints and drops fractions: stage x 301 at 2 pixels per
        // point gives 150.
        SDL_Rect r{int(box.x / state.pixelsPerPointX), int(box.y / state.pixelsPerPointY),
                   int(box.w / state.pixelsPerPointX), int(box.h / state.pixelsPerPointY)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

} // namespace engine::sdl
