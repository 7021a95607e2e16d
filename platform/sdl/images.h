// The images service: pictures and strip cells loaded with the colour key, drawn unscaled or
// centred, and the colours, clearing and boxes of the back buffer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace sdl_layer {

// One handle: a whole picture or one cell of a strip, cut from a texture it shares.
struct ImageCell {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    bool opaque = false;  // no pixel to leave out: drawn as a plain copy, which is much cheaper
};

// The images' part of the platform's state.
struct ImageState {
    std::vector<SDL_Texture*> textures;  // owned
    std::vector<ImageCell> cells;
    std::optional<std::uint32_t> colourKey;  // 0x00RRGGBB; none until SetTransparentColour
    std::uint32_t background = 0;            // 0x00RRGGBB, what ClearScreen fills with
};

void openImages();
void closeImages(ImageState& images);

}  // namespace sdl_layer
