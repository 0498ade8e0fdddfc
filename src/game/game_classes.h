#pragma once

#include "assets/needs.h"
#include "platform/library.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// A clip class whose behaviour is game code: its name in the library, the C++ class that
// plays it, and the names, labels and frames of the library it relies on. Those are made
// only when asked for: a start from the compiled library checks none of them.
struct GameClass {
    std::string name;
    engine::ClipLibrary::Factory make;
    std::function<assets::ClassNeeds()> needs;
};

// Every game class, in one table.
const std::vector<GameClass>& gameClasses();
void registerGameClasses(engine::ClipLibrary& library);
std::vector<assets::ClassNeeds> gameNeeds();

} // namespace game
