#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Clip;
class DisplayObject;

// A picture at the pixel size it would be shown at.
struct ArtAhead {
    std::string artId;
    int w = 0, h = 0;
};

// A frame of a clip on the stage that the player can bring in by `taps` taps from now.
struct FrameInReach {
    const Clip* clip = nullptr;
    int frame = 1;
    int taps = 1;
};
// What the game knows and the display tree does not: where a tap leads. Given the stage,
// the frames its clips may go to, fewest taps first.
using Reach = std::function<std::vector<FrameInReach>(const DisplayObject& root)>;

// The pictures the stage may show one step from now, nearest first: with a reach, the frames
// one tap brings in; then those of hidden objects (a panel that one tap opens); then the
// frames of the reach further away; then those of the other labelled frames of the clips on
// the stage (a view of a room, a screen of the shell), nearer frames first. Each picture once
// per size; none of what is drawn now. For drawing them ahead of time, off the frame that
// needs them.
std::vector<ArtAhead> artAhead(const DisplayObject& root, const Reach& reach = {});

// The pictures the stage shows now, each once per size.
std::vector<ArtAhead> artShown(const DisplayObject& root);

} // namespace engine
