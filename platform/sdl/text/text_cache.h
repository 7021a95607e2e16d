// Rasterised texts kept as textures, so that a text drawn again is only copied: a steady frame
// rasterises nothing. Bounded: when it grows large, the texts unused for longest are dropped.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform.h"

namespace sdl_layer {

struct TextKey {
    int font = 0;
    Colour colour = 0;
    Colour edge = 0;
    std::string_view text;
    bool operator==(const TextKey&) const = default;
};

struct TextImage {
    SDL_Texture* texture = nullptr;  // owned by the cache
    int w = 0;
    int h = 0;
    int offset = 0;  // where the image's corner sits from the text's corner (an edge reaches out)
};

class TextCache {
public:
    static constexpr std::size_t kMaxEntries = 512;
    static constexpr std::int64_t kMaxPixels = 8 * 1024 * 1024;

    TextCache() = default;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache() { clear(); }

    const TextImage* find(const TextKey& key);
    // Takes ownership of the image's texture.
    const TextImage& insert(const TextKey& key, const TextImage& image);
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct StoredKey {
        int font = 0;
        Colour colour = 0;
        Colour edge = 0;
        std::string text;
    };
    struct Entry {
        TextImage image;
        std::uint64_t lastUse = 0;
    };
    static TextKey view(const TextKey& key) { return key; }
    static TextKey view(const StoredKey& key) { return {key.font, key.colour, key.edge, key.text}; }
    struct Hash {
        using is_transparent = void;
        template <class Key>
        std::size_t operator()(const Key& key) const {
            const TextKey k = view(key);
            std::size_t h = std::hash<std::string_view>{}(k.text);
            h ^= (std::size_t{k.colour} * 0x9e3779b1u) ^ (std::size_t{k.edge} << 7) ^ static_cast<std::size_t>(k.font);
            return h;
        }
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const { return view(a) == view(b); }
    };

    void evictOldest();

    std::unordered_map<StoredKey, Entry, Hash, Equal> entries_;
    std::int64_t pixels_ = 0;
    std::uint64_t clock_ = 0;
};

}  // namespace sdl_layer
