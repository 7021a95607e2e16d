// The images service: pictures and strip cells loaded with the colour key, drawn unscaled or
// centred, and the colours, clearing and boxes of the back buffer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "image_decoder.h"

namespace sdl_layer {

// One loaded file. Its pixels are decoded behind its handles (image_decoder.h); the texture is
// made when one of them is first drawn.
struct Picture {
    std::size_t decoding = 0;        // the picture's number in the decoder
    bool taken = false;              // from the decoder: the texture is made, or the data was broken
    SDL_Texture* texture = nullptr;  // owned; none before it is taken, or for broken data
    bool opaque = false;  // no pixel to leave out: drawn as a plain copy, which is much cheaper
};

// One handle: a whole picture or one cell of a strip, cut from a picture it shares.
struct ImageCell {
    std::size_t picture = 0;
    SDL_Rect source{};
};

// The images' part of the platform's state.
struct ImageState {
    SDL_Renderer* renderer = nullptr;
    std::vector<Picture> pictures;
    std::vector<ImageCell> cells;
    std::size_t firstUntaken = 0;  // no picture before it still waits for its texture
    std::unique_ptr<ImageDecoder> decoder;
    std::optional<std::uint32_t> colourKey;  // 0x00RRGGBB; none until SetTransparentColour
    std::uint32_t background = 0;            // 0x00RRGGBB, what ClearScreen fills with
};

// The images' work left for after a frame is on the screen, one piece per call: without a
// decoding thread, the next picture (in load order) not yet drawn is decoded and made a texture.
// True when there was some.
bool imageWorkBetweenFrames(ImageState& images);

// Whether the next start decodes its pictures on a worker thread (kDecodePicturesInBackground
// unless a test says otherwise).
void setDecodePicturesInBackground(bool inBackground);
void openImages(ImageState& images, SDL_Renderer* renderer);
void closeImages(ImageState& images);

}  // namespace sdl_layer
