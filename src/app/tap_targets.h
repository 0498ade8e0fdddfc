#pragma once

#include "platform/display_object.h"
#include "platform/geometry.h"

#include <vector>

namespace engine {
class Stage;
}

namespace app {

// Whether the object has a press, release or tap handler of its own.
bool listensToFinger(const engine::DisplayObject& o);

// The object that hears a finger at a stage point first: the nearest listener at or above
// what the point hits; none where a tap lands on nothing that listens.
engine::DisplayObject* controlAt(const engine::Stage& stage, engine::Point p);

// A control as a finger finds it: the part of the stage where it hears first, measured on
// a grid of `step` stage pixels.
struct TapTarget {
    engine::DisplayObject* object;
    engine::Rect reached;       // the box round every grid point where it hears first
    engine::Rect largestSquare; // the largest square of grid points that it alone hears
};

// Every control on the stage that a finger can reach, in the order first met scanning the
// stage row by row.
std::vector<TapTarget> tapTargets(const engine::Stage& stage, double step);

} // namespace app
