// The whole state of the SDL layer, one part per service. InitPlatform creates it, every part
// starting from its initial values, and ShutdownPlatform destroys it: a second start after a
// shutdown sees nothing of the first.
#pragma once

#include "clock.h"
#include "images.h"
#include "input.h"
#include "sound.h"
#include "text.h"
#include "window.h"

namespace sdl_layer {

struct SdlState {
    WindowState window;
    ImageState images;
    SoundState sound;
    TextState text;
    InputState input;
    ClockState clock;
};

// The running platform's state; null outside InitPlatform .. ShutdownPlatform.
SdlState* sdlState();
inline bool running() { return sdlState() != nullptr; }

}  // namespace sdl_layer
