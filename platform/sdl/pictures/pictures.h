// The pictures: files and strip cells loaded with the colour key, drawn into the back buffer
// unscaled or centred.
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
    enum class Stage { InDecoder, Taken };
    Stage stage = Stage::InDecoder;
    std::size_t decoding = 0;        // the picture's number in the decoder
    SDL_Texture* texture = nullptr;  // owned; none before it is taken, or for broken data
    bool opaque = false;  // no pixel to leave out: drawn as a plain copy, which is much cheaper
    std::optional<std::uint32_t> key;  // the colour key when it was loaded
    bool taken() const { return stage == Stage::Taken; }
};

// One handle: a whole picture or one cell of a strip, cut from a picture it shares.
struct ImageCell {
    std::size_t picture = 0;
    SDL_Rect source{};
};

// The pictures' part of the platform's state.
struct PictureState {
    SDL_Renderer* renderer = nullptr;  // the window's, which draws into the back buffer
    std::vector<Picture> pictures;
    std::vector<ImageCell> cells;
    std::unique_ptr<ImageDecoder> decoder;
    std::optional<std::uint32_t> colourKey;  // 0x00RRGGBB; none until SetTransparentColour
};

// The pictures' work left for after a frame is on the screen, one piece per call: without a
// decoding thread, the next picture (in load order) not yet drawn is decoded and made a texture.
// True when there was some.
bool pictureWorkBetweenFrames();

// The pictures draw with the window's renderer.
void openPictures(PictureState& pictures, SDL_Renderer* renderer);
void closePictures();

}  // namespace sdl_layer
