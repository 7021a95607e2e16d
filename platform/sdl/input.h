// The input service: the window's events, focus pauses and the mouse snapshot every frame reads.
#pragma once

#include "hands.h"

namespace sdl_layer {

// The input's part of the platform's state.
struct InputState {
    bool quit = false;
    bool focusLost = false;
    bool minimised = false;
    int mouseX = 0;
    int mouseY = 0;
    int buttons = 0;
    HandsState hands;
};

}  // namespace sdl_layer
