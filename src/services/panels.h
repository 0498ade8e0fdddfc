#pragma once

#include <string_view>

namespace services {

// The library classes of the two panels, which the scene places and the extras play.
inline constexpr const char* kWalkthroughPanelClass = "jillaale219copy2_238";
inline constexpr const char* kCataloguePanelClass = "xxxxxxxxxxxx4_265";

// What the help menu of the scene needs of the walkthrough panel it holds.
class WalkthroughControl {
public:
    // Stops the video and cues it again from its start, not playing.
    virtual void stopAndRewind() = 0;
    // The player failed to load for good: nothing is pending, so the panel may be closed.
    virtual bool loadFailed() const = 0;

protected:
    ~WalkthroughControl() = default;
};

// What the help menu needs of the more-games catalogue.
class CatalogueControl {
public:
    // Fetches the games of a category, "1" to "4", and shows ten of them.
    virtual void showCategory(std::string_view category) = 0;
    // Drops what is shown and what is still on its way.
    virtual void clear() = 0;

protected:
    ~CatalogueControl() = default;
};

} // namespace services
