#include "catalogue_panel.h"

#include "platform/leaves.h"
#include "platform/library.h"
#include "platform/stage.h"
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
        std::uniform_real_distribution<double> d(std::nextafter(0.0, 1.0), 1.0);
        return d(rng_);
    };
    addFrameScript(1, [this] { stop(); });
}

void CataloguePanel::Main(const std::string& category) {
    category_ = category;
    feed_.clear();
    const uint64_t fill = ++fill_;
    engine::HttpPort* http = stage() ? stage()->ports().http : nullptr;
    if (!http) {
        return;
    }
    engine::Handle<CataloguePanel> self(this);
    http->getText(Settings::current().get(Settings::kCatalogueServer) + "/admin/new_xmlview.php",
                  [self, fill](const engine::HttpResult& r) {
                      if (CataloguePanel* p = self.get(); p && r.ok && fill == p->fill_) {
                          p->startApp(r.body);
                      }
                  });
}

void CataloguePanel::startApp(const std::string& body) {
    for (Entry& e : readFeed(body, categoryElement(category_))) {
        feed_.push_back(std::move(e));
    }
    after(5, [this, fill = fill_] {
        if (fill == fill_) {
            getRandomNum();
        }
    });
}

void CataloguePanel::removeShown() {
    for (auto* list : {&labels_, &holders_}) {
        for (auto& h : *list) {
            if (DisplayObject* o = h.get(); o && o->parent()) {
                o->parent()->destroyChild(o);
            }
        }
        list->clear();
    }
    shown_.clear();
}

void CataloguePanel::getRandomNum() {
    // A fill replaces the one before it whole, holders included: a holder left behind
    // would still take taps for a game no longer in the lists.
    removeShown();
    next_ = 1;
    std::vector<Entry> work = feed_;
    for (int i = 0; i < kShown; ++i) {
        if (work.empty()) {
            shown_.push_back({});
            continue;
        }
        double r = random();
        auto n = static_cast<double>(work.size());
        size_t pick = static_cast<size_t>(std::clamp(std::ceil(r * n), 1.0, n)) - 1;
        shown_.push_back(work[pick]);
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    Limages();
}

void CataloguePanel::Limages() {
    for (int k = 1; k <= kShown; ++k) {
        DisplayObject* place = child("refMc" + std::to_string(k));
        auto holder = std::make_shared<DisplayObject>();
        holder->setName("holder" + std::to_string(k));
        holders_.emplace_back(holder.get());
        if (place) {
            place->addChild(holder);
        }
    }
    FloadIntroImage();
}

void CataloguePanel::FloadIntroImage() {
    int k = next_;
    if (k < 1 || k > kShown || static_cast<size_t>(k) > holders_.size()) {
        return;
    }
    DisplayObject* holder = holders_[static_cast<size_t>(k - 1)].get();
    engine::HttpPort* http = stage() ? stage()->ports().http : nullptr;
    if (!holder || !http) {
        return;
    }
    holder->onTap(
        "selectImage", [this, k] { selectImage(k); }, this);
    engine::Handle<CataloguePanel> self(this);
    http->getImage(shown_[static_cast<size_t>(k - 1)].icon,
                   [self, k, fill = fill_](const engine::ImageResult& r) {
                       if (CataloguePanel* p = self.get(); p && fill == p->fill_) {
                           p->FimageLoaded(r, k);
                       }
                   });
}

void CataloguePanel::FimageLoaded(const engine::ImageResult& r, int k) {
    // An icon that never arrives stops the chain there.
    if (!r.ok || k != next_ || static_cast<size_t>(k) > holders_.size()) {
        return;
    }
    if (DisplayObject* holder = holders_[static_cast<size_t>(k - 1)].get()) {
        holder->addChild(std::make_shared<engine::Bitmap>(r.image));
    }
    DisplayObject* place = child("refMc" + std::to_string(k));
    DisplayObject* names = child("nameCont");
    if (place && names && library()) {
        if (auto label = library()->create(kLabelClass)) {
            label->setName("title" + std::to_string(k));
            label->setPosition(place->x() - 10, place->y() + 102);
            if (auto* txt = dynamic_cast<engine::TextField*>(label->child("imgTxt"))) {
                txt->setText(shown_[static_cast<size_t>(k - 1)].title);
            }
            labels_.emplace_back(label.get());
            names->addChild(label);
        }
    }
    next_ = k + 1;
    if (next_ <= kShown) {
        FloadIntroImage();
    }
    if (next_ == 6 || next_ == 10) {
        if (DisplayObject* loading = child("loadingMc")) {
            loading->setVisible(false);
        }
    }
}

void CataloguePanel::selectImage(int k) {
    engine::Stage* s = stage();
    if (k < 1 || static_cast<size_t>(k) > shown_.size() || !s) {
        return;
    }
    const Entry& e = shown_[static_cast<size_t>(k - 1)];
    if (engine::BrowserPort* browser = s->ports().browser) {
        browser->open(e.link, "_blank");
    }
    sendMyScore(e.id);
}

void CataloguePanel::sendMyScore(const std::string& id) {
    // The id goes into an address: only a plain number does.
    char* end = nullptr;
    double number = std::strtod(id.c_str(), &end);
    if (id.empty() || end != id.c_str() + id.size() || !std::isfinite(number) ||
        number != std::floor(number) || std::abs(number) > 1e15) {
        return;
    }
    std::string address =
        Settings::current().get(Settings::kCatalogueServer) +
        "/admin/?page=counter&id=" + std::to_string(static_cast<long long>(number));
    if (engine::BrowserPort* browser = stage() ? stage()->ports().browser : nullptr) {
        browser->open(address, "_blank");
    }
}

void CataloguePanel::remove() {
    ++fill_;
    next_ = 1;
    if (DisplayObject* loading = child("loadingMc")) {
        loading->setVisible(true);
    }
    removeShown();
    feed_.clear();
}

} // namespace extras
