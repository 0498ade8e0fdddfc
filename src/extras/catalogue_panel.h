#pragma once

#include "catalogue_feed.h"
#include "platform/clip.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace extras {

// The more-games catalogue `xxxxxxxxxxxx4_265` (instance `moreMc`): ten games of one
// category, fetched from our catalogue server each time a category is chosen.
class CataloguePanel : public engine::Clip {
public:
    static constexpr const char* kClassName = "xxxxxxxxxxxx4_265";
    static constexpr int kShown = 10;
    static constexpr const char* kLabelClass = "nameMc";

    using Entry = CatalogueEntry;

    CataloguePanel();

    // Requests the feed for a category, "1" to "4".
    void Main(const std::string& category);
    void remove();

    // Uniform numbers in (0, 1); tests may set their own.
    std::function<double()> random;

private:
    void startApp(const std::string& body);
    void getRandomNum();
    void removeShown();
    void Limages();
    void FloadIntroImage();
    void FimageLoaded(const engine::ImageResult& r, int k);
    void selectImage(int k);
    void sendMyScore(const std::string& id);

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
