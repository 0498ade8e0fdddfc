#pragma once

#include "platform/library.h"

#include <string>
#include <utility>
#include <vector>

namespace assets {

// What a game class relies on finding in its clip class.
struct ClassNeeds {
    std::string className;
    int minFrames = 1;
    std::vector<std::pair<std::string, int>>
        labels; // label and the exact frame it must be on (0: any frame)
    // Instance paths "[FRAME:]a.b.c": FRAME is a frame number or label of the class (default 1);
    // a segment may carry "@N" or "@label" to look into that child's class on that frame
    // (default its frame 1), e.g. "f13:door@2.door1.hit".
    std::vector<std::string> instances;
};

// One readable message per thing missing; empty when everything is there.
// Reads the class data only: no game behaviour is built.
std::vector<std::string> checkNeeds(const engine::ClipLibrary& library,
                                    const std::vector<ClassNeeds>& needs);

} // namespace assets
