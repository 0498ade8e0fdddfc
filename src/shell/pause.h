#pragma once

#include <bitset>
#include <functional>

namespace shell {

// Why the game is held. Each thing that holds it says so under its own name and lets go of
// its own reason only, so that closing one cannot unpause another.
enum class PauseReason {
    HelpMenu,
    SoundPanel,
    Walkthrough,
    ExitDialog,
    FocusLost,    // the app went to the background: its sound stops, its play goes on
    RatingPrompt, // our rating prompt stands over the whole app, the room included
};

class Pause {
public:
    void hold(PauseReason r) {
        change([&] { reasons_.set(index(r)); });
    }
    void release(PauseReason r) {
        change([&] { reasons_.reset(index(r)); });
    }
    bool holds(PauseReason r) const { return reasons_.test(index(r)); }

    // The clock does not count and swipes are ignored.
    bool playPaused() const {
        return holds(PauseReason::ExitDialog) || holds(PauseReason::RatingPrompt) || panelOpen();
    }
    // A panel stands over the game: the help menu, the sound panel or the walkthrough.
    bool panelOpen() const {
        return holds(PauseReason::HelpMenu) || holds(PauseReason::SoundPanel) ||
               holds(PauseReason::Walkthrough);
    }
    // The end of a game lets go of everything of the game that held its play; the rating
    // prompt is the app's, and lets go when it is answered.
    void releasePlay() {
        for (PauseReason r : {PauseReason::HelpMenu, PauseReason::SoundPanel,
                              PauseReason::Walkthrough, PauseReason::ExitDialog}) {
            release(r);
        }
    }

    // Told each time play stops or goes on again.
    void onPlayPausedChange(std::function<void(bool paused)> f) { changed_ = std::move(f); }

private:
    template <class F> void change(F apply) {
        bool before = playPaused();
        apply();
        if (playPaused() != before && changed_) {
            changed_(!before);
        }
    }
    static constexpr size_t index(PauseReason r) { return static_cast<size_t>(r); }
    std::bitset<6> reasons_;
    std::function<void(bool)> changed_;
};

} // namespace shell
