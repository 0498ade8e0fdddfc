#pragma once

#include "catalogue_feed.h"
#include "platform/clip.h"
#include "services/panels.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace extras {

// The more-games catalogue `xxxxxxxxxxxx4_265` (instance `moreMc`): ten games of one
// category, fetched from our catalogue server each time a category is chosen.
class CataloguePanel : public engine::Clip, public services::CatalogueControl {
public:
    static constexpr const char* kClassName = services::kCataloguePanelClass;
    static constexpr int kShown = 10;
    static constexpr const char* kLabelClass = "nameMc";
    static constexpr const char* kLabelText = "imgTxt";
    static constexpr const char* kClose = "closeBtn";
    static constexpr const char* kLoading = "loadingMc";
    static constexpr const char* kFailedNote = "failMc";
    static constexpr const char* kTitles = "nameCont";
    static constexpr const char* kPlace = "refMc"; // refMc1 .. refMc10: where the icons go
    static constexpr const char* kHolder = "holder";
    static constexpr const char* kTitle = "title";

    using Entry = CatalogueEntry;

    CataloguePanel();

    void showCategory(std::string_view category) override;
    void clear() override;

    // Uniform numbers in (0, 1); tests may set their own.
    std::function<double()> random;

private:
    void onFeed(const std::string& body);
    void showFailed(bool failed);
    void pickShown();
    void removeShown();
    void makeHolders();
    void loadNextIcon();
    void onIcon(const engine::ImageResult& r, int k);
    void openGame(int k);
    void countClick(const std::string& id);

    std::string category_;
    std::vector<Entry> feed_;
    std::vector<Entry> shown_;
    std::vector<engine::Handle<engine::DisplayObject>> holders_;
    std::vector<engine::Handle<engine::DisplayObject>> labels_;
    int next_ = 1;
    // Answers of an earlier fill, or of a fill the panel was closed on, are dropped.
    uint64_t fill_ = 0;
    std::mt19937 rng_;
};

} // namespace extras
