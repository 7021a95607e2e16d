// The hands the player plays with (mouse, fingers, pads) and the one snapshot of them every frame
// reads: the game sees one mouse, whichever hand moves it. The hands' rules are the shared ones
// (platform/shared/hands/); this part feeds them SDL's events and clocks.
#pragma once

#include <SDL.h>

#include "pads.h"
#include "shared_pieces.h"

namespace sdl_layer {

// The input's part of the platform's state.
struct InputState {
    Uint64 lastSample = 0;  // the performance counter at the last snapshot; 0 after a pause
    HandsState hands;       // hands.last: the snapshot the frame reads
    PadsState pads;
};

// Never fails: without a controller subsystem the game plays without pads.
void openInput(InputState& input);
void closeInput();

// A mouse, finger or pad event, taken by the hands.
HandNews handleHandEvent(const SDL_Event& event);

// The snapshot the next frame reads.
void sampleFrameInput();
// After the game stood still: presses and motion made meanwhile are not played, and a pad's
// pointer does not make up the time.
void forgetHandsBetweenFrames();
// A short pulse on every pad that has a motor.
void rumblePads();

}  // namespace sdl_layer
