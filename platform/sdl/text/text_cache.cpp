/*
 * Keeps rasterised textures by key and counts their pixels alongside. Lookups and insertions stamp
 * the entry from one shared counter, and insertion evicts by those stamps once a limit is passed.
 * Each path that drops an entry destroys its texture, and the pixel total must be adjusted with
 * it.
 */
#include "text_cache.h"

#include <algorithm>
#include <vector>

namespace sdl_layer {

const TextImage* TextCache::find(const TextKey& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    found->second.lastUse = ++clock_;
    return &found->second.image;
}

const TextImage& TextCache::insert(const TextKey& key, const TextImage& image) {
    pixels_ += std::int64_t{image.w} * image.h;
    auto [at, added] = entries_.try_emplace(
        StoredKey{key.font, key.colour, key.edge, std::string(key.text)}, Entry{image, ++clock_});
    if (!added) {  // replaced: the caller had not looked first
        pixels_ -= std::int64_t{at->second.image.w} * at->second.image.h;
        SDL_DestroyTexture(at->second.image.texture);
        at->second = Entry{image, clock_};
    }
    if (entries_.size() > kMaxEntries || pixels_ > kMaxPixels) evictOldest();
    // The new entry carries the highest stamp, so the eviction above cannot have dropped it.
    return entries_.find(key)->second.image;
}

void TextCache::clear() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.image.texture);
    entries_.clear();
    pixels_ = 0;
}

// Drops the older half at once, so that a frame drawing many new texts does not evict on every
// one of them.
void TextCache::evictOldest() {
    std::vector<std::uint64_t> uses;
    uses.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) uses.push_back(entry.lastUse);
    const auto middle = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2);
    std::nth_element(uses.begin(), middle, uses.end());
    // With stamps 1, 2, 3 and 4 the middle is 3, so 1 and 2 go. A lone entry is its own middle and
    // stays, however large its image.
    const std::uint64_t keepFrom = *middle;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUse < keepFrom) {
            pixels_ -= std::int64_t{it->second.image.w} * it->second.image.h;
            SDL_DestroyTexture(it->second.image.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl_layer
