#pragma once

namespace shell {

// What the shell's Back key needs of the walkthrough panel that the game scene holds.
class WalkthroughControl {
public:
    virtual ~WalkthroughControl() = default;
    // Stops the video and cues it again from its start, not playing.
    virtual void delVideoFun() = 0;
    // The player failed to load for good: nothing is pending, so the panel may be closed.
    virtual bool loadFailed() const = 0;
};

} // namespace shell
