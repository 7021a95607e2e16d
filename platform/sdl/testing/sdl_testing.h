// What the tests of the SDL layer may look at beyond platform.h: the back buffer's pixels, the
// mixer channels behind a sound handle, the fonts and the text cache. Only the tests link it.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform.h"
#include "start_options.h"

namespace sdl_testing {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// The 640 x 480 back buffer, row by row from the top; empty while the platform is not running.
std::vector<Rgb> readBackBuffer();

// What the window shows after the last PresentFrame, row by row; w and h get its size in pixels.
std::vector<Rgb> readWindow(int& w, int& h);

// The mixer channels of a sound's play buffers, in the order they are taken; empty for an invalid
// handle or a silent one (no audio device).
std::vector<int> soundChannels(int sound);
bool audioOpen();
// The layer's start options as `change` leaves them: for the next InitPlatform, and at once for
// what the running platform reads as it goes (the pad's step).
void changeStartOptions(const std::function<void(sdl_layer::StartOptions&)>& change);

// Whether the next InitPlatform decodes pictures on a worker thread; without one, as where no
// thread can be had, a picture is decoded when first drawn and the others between frames.
void decodePicturesInBackground(bool inBackground);
// Pictures loaded and not yet taken from the decoder to be made a texture: by a first draw or,
// without a worker, between frames.
std::size_t picturesUntaken();

int defaultFont();          // the default font as a font handle, -1 when there is none
const char* defaultFontFile();
int textWidth(int font, const char* utf8);  // pixels across, -1 for an invalid font
int textRasterisations();   // how many texts were rasterised since the platform started
std::size_t cachedTexts();

SDL_Window* window();

}  // namespace sdl_testing
