#pragma once

#include "platform/clip.h"

namespace room {

// The panel of "f13": closed until the third diamond is set, then open for good on the
// key holder.
class DiamondPanel : public engine::Clip {
public:
    static constexpr const char* kClassName = "Symbol56copy_707";
    DiamondPanel();
};

// The key holder: its cover holds the colour ring; once the ring is solved and the cover
// has slid away ("a2") it offers the key.
class KeyHolder : public engine::Clip {
public:
    static constexpr const char* kClassName = "Symbol52copy_775";
    static constexpr int kKeyShown = 2; // "a2"
    static constexpr int kSolved = 3;   // "a3": the ring solved, the cover not yet gone
    static constexpr const char* kKey = "key";
    // The colour ring's board covers the holder, its middle over the key.
    static constexpr engine::Point kCoverAt{260, 6};
    static constexpr engine::Point kKeyAt{420, 166};
    KeyHolder();
};

// Its twin on the wall: the key once the ring is solved, gone once taken.
class KeyHolderTwin : public engine::Clip {
public:
    static constexpr const char* kClassName = "Symbol52copy2_391";
    KeyHolderTwin();
};

} // namespace room
