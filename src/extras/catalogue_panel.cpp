/*
 * Fills the panel with random games of one category and opens a game's link on a tap. The work is
 * a chain of steps: showCategory asks for the feed, onFeed stores it, pickShown draws the games,
 * makeHolders sets up their places, and loadNextIcon and onIcon then take turns, one icon at a
 * time. showCategory and clear raise fill_, and the feed, timer and icon callbacks compare it with
 * the number they captured, so a late answer cannot disturb a newer fill.
 */
#include "catalogue_panel.h"

#include "platform/leaves.h"
#include "platform/library.h"
#include "platform/stage.h"
#include "services/scene_services.h"
#include "shell/settings.h"

#include <cmath>
#include <limits>

namespace extras {

using engine::DisplayObject;
using engine::Event;
using engine::EventType;
using shell::Settings;

CataloguePanel::CataloguePanel() : rng_(std::random_device{}()) {
    random = [this] {
        // The distribution can return its lower bound but not its upper one, so it starts at the
        // first double above 0 to keep 0 out.
        std::uniform_real_distribution<double> d(std::nextafter(0.0, 1.0), 1.0);
        return d(rng_);
    };
    addFrameScript(1, [this] { stop(); });
}

void CataloguePanel::showCategory(std::string_view category) {
    category_ = std::string(category);
    feed_.clear();
    showFailed(false);
    // Raised before the early return below, so even a call that sends no request makes the answers
    // to earlier ones stale.
    const uint64_t fill = ++fill_;
    engine::HttpPort* http = stage() ? stage()->ports().http : nullptr;
    services::SceneServices* scene = services::SceneServices::of(this);
    if (!http || !scene) {
        return;
    }
    // The answer may come after the panel is gone; the handle is then empty and the callback does
    // nothing.
    engine::Handle<CataloguePanel> self(this);
    http->getText(scene->settings().get(Settings::kCatalogueServer) + "/admin/new_xmlview.php",
                  [self, fill](const engine::HttpResult& r) {
                      CataloguePanel* p = self.get();
                      if (!p || fill != p->fill_) {
                          return;
                      }
                      if (r.ok) {
                          p->onFeed(r.body);
                      } else {
                          p->showFailed(true);
                      }
                  });
}

// The panel says so when no game can be shown, instead of loading for ever; its close
// button stays.
void CataloguePanel::showFailed(bool failed) {
    // The loading sign and the failure note trade places, so one call with false also resets the
    // panel for a new fill.
    if (DisplayObject* loading = child(kLoading)) {
        loading->setVisible(!failed);
    }
    if (DisplayObject* note = child(kFailedNote)) {
        note->setVisible(failed);
    }
}

void CataloguePanel::onFeed(const std::string& body) {
    for (Entry& e : readFeed(body, categoryElement(category_))) {
        feed_.push_back(std::move(e));
    }
    if (feed_.empty()) {
        showFailed(true);
        return;
    }
    // Another category may be chosen, or the panel cleared, during the delay; the captured number
    // then no longer matches and nothing is picked.
    after(5, [this, fill = fill_] {
        if (fill == fill_) {
            pickShown();
        }
    });
}

void CataloguePanel::removeShown() {
    for (auto* list : {&labels_, &holders_}) {
        for (auto& h : *list) {
            // The handle may have outlived its object, so the object and its parent are both
            // tested before anything is destroyed.
            if (DisplayObject* o = h.get(); o && o->parent()) {
                o->parent()->destroyChild(o);
            }
        }
        list->clear();
    }
    shown_.clear();
}

void CataloguePanel::pickShown() {
    // A fill replaces the one before it whole, holders included: a holder left behind
    // would still take taps for a game no longer in the lists.
    removeShown();
    next_ = 1;
    // Games are drawn from a copy and erased once drawn, so one feed entry is not shown twice and
    // feed_ stays whole.
    std::vector<Entry> work = feed_;
    for (int i = 0; i < kShown; ++i) {
        if (work.empty()) {
            // With fewer than ten games the rest are blank entries, which keeps shown_ at kShown
            // elements and the index k - 1 valid for each place.
            shown_.push_back({});
            continue;
        }
        double r = random();
        auto n = static_cast<double>(work.size());
        // Maps r to a position from 1 to n, then to an index: with 4 games and r = 0.3, the
        // ceiling of 1.2 is 2, so index 1 is taken. The clamp keeps the index valid even if a
        // replaced random returns 0 or more than 1.
        size_t pick = static_cast<size_t>(std::clamp(std::ceil(r * n), 1.0, n)) - 1;
        shown_.push_back(work[pick]);
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    makeHolders();
}

void CataloguePanel::makeHolders() {
    for (int k = 1; k <= kShown; ++k) {
        DisplayObject* place = child(kPlace + std::to_string(k));
        auto holder = std::make_shared<DisplayObject>();
        holder->setName(kHolder + std::to_string(k));
        // Recorded even when its place is not there, so that holders_[k - 1] and shown_[k - 1] go
        // on meaning the same game.
        holders_.emplace_back(holder.get());
        if (place) {
            place->addChild(holder);
        }
    }
    loadNextIcon();
}

// Asks for the icon of place next_ only; onIcon moves next_ on and calls back here, so icons
// arrive in place order.
void CataloguePanel::loadNextIcon() {
    int k = next_;
    if (k < 1 || k > kShown || static_cast<size_t>(k) > holders_.size()) {
        return;
    }
    DisplayObject* holder = holders_[static_cast<size_t>(k - 1)].get();
    engine::HttpPort* http = stage() ? stage()->ports().http : nullptr;
    if (!holder || !http) {
        return;
    }
    // The tap carries the place number, and openGame looks up the entry in shown_ when the tap
    // comes.
    holder->onTap(
        "openGame", [this, k] { openGame(k); }, this);
    engine::Handle<CataloguePanel> self(this);
    http->getImage(shown_[static_cast<size_t>(k - 1)].icon,
                   [self, k, fill = fill_](const engine::ImageResult& r) {
                       if (CataloguePanel* p = self.get(); p && fill == p->fill_) {
                           p->onIcon(r, k);
                       }
                   });
}

void CataloguePanel::onIcon(const engine::ImageResult& r, int k) {
    // An icon that never arrives stops the chain there.
    if (!r.ok || k != next_ || static_cast<size_t>(k) > holders_.size()) {
        return;
    }
    if (DisplayObject* holder = holders_[static_cast<size_t>(k - 1)].get()) {
        holder->addChild(std::make_shared<engine::Bitmap>(r.image));
    }
    DisplayObject* place = child(kPlace + std::to_string(k));
    DisplayObject* names = child(kTitles);
    // The title needs its place, the title container and the library; when one is lacking, the
    // icon still shows and the chain goes on.
    if (place && names && library()) {
        if (auto label = library()->create(kLabelClass)) {
            label->setName(kTitle + std::to_string(k));
            label->setPosition(place->x() - 10, place->y() + 102);
            if (auto* txt = dynamic_cast<engine::TextField*>(label->child(kLabelText))) {
                txt->setText(shown_[static_cast<size_t>(k - 1)].title);
            }
            labels_.emplace_back(label.get());
            names->addChild(label);
        }
    }
    next_ = k + 1;
    if (next_ <= kShown) {
        loadNextIcon();
    }
    // next_ reaches 6 after the fifth icon, which is when the loading sign goes away without
    // waiting for the rest; after the ninth it is hidden once more.
    if (next_ == 6 || next_ == 10) {
        if (DisplayObject* loading = child(kLoading)) {
            loading->setVisible(false);
        }
    }
}

void CataloguePanel::openGame(int k) {
    engine::Stage* s = stage();
    if (k < 1 || static_cast<size_t>(k) > shown_.size() || !s) {
        return;
    }
    const Entry& e = shown_[static_cast<size_t>(k - 1)];
    if (engine::BrowserPort* browser = s->ports().browser) {
        browser->open(e.link, "_blank");
    }
    countClick(e.id);
}

void CataloguePanel::countClick(const std::string& id) {
    // The id goes into an address: only a plain number does.
    char* end = nullptr;
    double number = std::strtod(id.c_str(), &end);
    // The whole text must be one finite whole number: "12" passes, "12a" and "1.5" do not. The
    // bound of 1e15 keeps the value exact in a double and within long long. The address gets the
    // number printed anew, not the text, so "1e3" goes out as 1000.
    if (id.empty() || end != id.c_str() + id.size() || !std::isfinite(number) ||
        number != std::floor(number) || std::abs(number) > 1e15) {
        return;
    }
    services::SceneServices* scene = services::SceneServices::of(this);
    if (!scene) {
        return;
    }
    std::string address =
        scene->settings().get(Settings::kCatalogueServer) +
        "/admin/?page=counter&id=" + std::to_string(static_cast<long long>(number));
    if (engine::BrowserPort* browser = stage() ? stage()->ports().browser : nullptr) {
        browser->open(address, "_blank");
    }
}

void CataloguePanel::clear() {
    // Makes feed, timer and icon answers still on their way stale, so none of them can refill the
    // emptied panel.
    ++fill_;
    next_ = 1;
    showFailed(false);
    removeShown();
    feed_.clear();
}

} // namespace extras
