// The running platform's state: one part per part of the layer, each in its own folder's header.
// InitPlatform makes it and hands each part its own piece as it opens that part, every piece
// starting from its initial values; ShutdownPlatform drops it, so a second start sees nothing of
// the first. What lasts from one start to the next (the settings made before a start, the random
// generator) each part keeps itself. Only the lifecycle and the tests' view see the whole.
#pragma once

#include "frames/frames.h"
#include "input/input.h"
#include "pictures/pictures.h"
#include "sound/sound.h"
#include "text/text.h"
#include "video/window.h"

namespace sdl_layer {

struct SdlState {
    WindowState window;
    PictureState pictures;
    TextState text;
    SoundState sound;
    InputState input;
    FramesState frames;
};

// The running platform's state; null outside InitPlatform .. ShutdownPlatform.
SdlState* sdlState();
inline bool running() { return sdlState() != nullptr; }

}  // namespace sdl_layer
