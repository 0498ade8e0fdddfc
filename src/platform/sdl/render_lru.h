#pragma once

#include "render_handles.h"

#include <cstddef>
#include <list>
#include <map>
#include <utility>
#include <variant>

namespace engine::sdl {

// Textures by key, bounded by their bytes: the least recently used go first. Each may carry a
// note of what the caller knows of it, which goes with it.
template <class Key, class Note = std::monostate> class LruTextures {
public:
    explicit LruTextures(size_t budgetBytes) : budget_(budgetBytes) {}

    struct Hit {
        SDL_Texture* texture = nullptr;
        const Note* note = nullptr;
    };
    Hit lookup(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            return {};
        }
        lru_.splice(lru_.begin(), lru_, it->second.use);
        return {it->second.texture.get(), &it->second.note};
    }
    SDL_Texture* find(const Key& key) { return lookup(key).texture; }

    // Calls `visit(key)` for the keys from `from` on, in order, while it returns true; does
    // not count as a use.
    template <class Visit> void visitFrom(const Key& from, Visit visit) const {
        for (auto it = entries_.lower_bound(from); it != entries_.end() && visit(it->first); ++it) {
        }
    }

    SDL_Texture* insert(const Key& key, TexturePtr texture, size_t bytes, Note note = {}) {
        erase(key);
        // Room is made first, so the texture just made is never the one evicted.
        evictOver(budget_ > bytes ? budget_ - bytes : 0);
        lru_.push_front(key);
        Entry& e = entries_[key];
        e.texture = std::move(texture);
        e.bytes = bytes;
        e.note = std::move(note);
        e.use = lru_.begin();
        bytes_ += bytes;
        return e.texture.get();
    }

    void clear() {
        entries_.clear();
        lru_.clear();
        bytes_ = 0;
    }

    bool contains(const Key& key) const { return entries_.count(key) > 0; }
    size_t bytes() const { return bytes_; }
    size_t budget() const { return budget_; }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        TexturePtr texture;
        size_t bytes = 0;
        Note note{};
        typename std::list<Key>::iterator use;
    };

    void erase(const Key& key) {
        auto it = entries_.find(key);
        if (it != entries_.end()) {
            bytes_ -= it->second.bytes;
            lru_.erase(it->second.use);
            entries_.erase(it);
        }
    }

    void evictOver(size_t budget) {
        while (bytes_ > budget && !lru_.empty()) {
            erase(lru_.back());
        }
    }

    size_t budget_;
    size_t bytes_ = 0;
    std::map<Key, Entry> entries_;
    std::list<Key> lru_; // most recent first
};

} // namespace engine::sdl
