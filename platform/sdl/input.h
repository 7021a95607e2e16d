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
    bool pausedInPage = false;  // in a web page: the ticks hold the game (frame_loop.h)
    HandsState hands;
    PadsState pads;
};

struct SdlState;

// What a web page's ticks (frame_loop.h) do in ProcessMessages' stead. Handles every event in the
// queue; true when there was one.
bool pumpEvents(InputState& in);
// The window without focus or minimised, the player's pause, or the playing pad unplugged.
bool gamePaused(const SdlState& state);
// After a pause: the sound resumed, the hands' presses between frames forgotten, the pad's step
// and the pacer's schedule started afresh.
void resumeAfterPause(SdlState& state);
// The hands' snapshot the next frame reads.
void sampleFrameInput(SdlState& state);

// Tests: every frame moves a pad's pointer for this many seconds instead of the real time
// between frames (0: the real time again).
void setFixedPadStep(double seconds);

}  // namespace sdl_layer
