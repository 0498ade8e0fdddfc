#pragma once

#include <string>
#include <vector>

namespace engine {

class DisplayObject;

// A picture at the pixel size it would be shown at.
struct ArtAhead {
    std::string artId;
    int w = 0, h = 0;
};

// The pictures the stage may show one step from now, nearest first: those of hidden objects
// (a panel that one tap opens), then those of the other labelled frames of the clips on it
// (a view of a room, a screen of the shell), nearer frames first. Each picture once per size;
// none of what is drawn now. For drawing them ahead of time, off the frame that needs them.
std::vector<ArtAhead> artAhead(const DisplayObject& root);

// The pictures the stage shows now, each once per size.
std::vector<ArtAhead> artShown(const DisplayObject& root);

} // namespace engine
