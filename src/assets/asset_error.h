#pragma once

#include <stdexcept>
#include <string>

namespace assets {

// A broken asset: the message names the file, the clip and the fault.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace assets
