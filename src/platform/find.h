#pragma once

#include "display_object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Objects below `from` that match a dotted pattern of instance names, where a segment
// "*" stands for any one child and "**" for any chain of children (none included).
std::vector<DisplayObject*> findAll(const DisplayObject& from, std::string_view pattern);

// The single match, or nullptr with `error` saying what was found instead.
DisplayObject* findOne(const DisplayObject& from, std::string_view pattern, std::string* error);

// The instance path of an object from `root`, e.g. "gameAll.games.speedControl".
std::string pathOf(const DisplayObject& object, const DisplayObject* root = nullptr);

} // namespace engine
