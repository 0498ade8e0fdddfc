#pragma once

#include <string>

namespace lockroom_test {

// One driver command written out `times` times, a line each: the taps of a dial or a wheel.
inline std::string repeat(const std::string& command, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) {
        s += command + "\n";
    }
    return s;
}

} // namespace lockroom_test
