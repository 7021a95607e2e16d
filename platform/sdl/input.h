// The input service: the window's events, focus pauses and the mouse snapshot every frame reads.
#pragma once

#include <SDL.h>

#include "hands.h"
#include "pads.h"

namespace sdl_layer {

// The input's part of the platform's state.
struct InputState {
    bool quit = false;
    bool focusLost = false;
    bool minimised = false;
    int mouseX = 0;
    int mouseY = 0;
    int buttons = 0;
    bool padLost = false;  // the pad that played was unplugged: paused until any hand presses
    Uint64 lastSample = 0;  // the performance counter at the last snapshot; 0 after a pause
    HandsState hands;
    PadsState pads;
};

// Tests: every frame moves a pad's pointer for this many seconds instead of the real time
// between frames (0: the real time again).
void setFixedPadStep(double seconds);

}  // namespace sdl_layer
