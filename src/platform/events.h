#pragma once

#include "geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class DisplayObject;

enum class EventType {
    Press,        // finger down on an object (bubbles)
    Release,      // finger up on an object (bubbles)
    Tap,          // press and release on the same object (bubbles)
    StageRelease, // finger up anywhere on the stage
    TouchBegin,   // stage level, stage coordinates
    TouchEnd,     // stage level, stage coordinates
    EnterFrame,   // stage level, once per timeline tick
    KeyDown,      // stage level; a handler may consume it
    Activate,     // stage level: focus regained
    Deactivate,   // stage level: focus lost
    Resize,       // stage level
    Change,       // text field: its text changed by typing
    FocusIn,      // text field: it received the focus
    FocusOut,     // text field: it lost the focus
};

const char* eventTypeName(EventType type);

enum class Key { Back, Menu, Search, Tab, Other };

struct Event {
    explicit Event(EventType t) : type(t) {}
    EventType type;
    DisplayObject* target = nullptr;        // deepest object that took the input
    DisplayObject* currentTarget = nullptr; // the object whose listener runs
    Point stagePoint;
    Key key = Key::Other;
    bool consumed = false;

    void consume() { consumed = true; }
};

using Handler = std::function<void(Event&)>;

} // namespace engine
