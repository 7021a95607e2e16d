// The hands the player plays with (mouse, fingers, pads) and the one snapshot of them every frame
// reads: the game sees one mouse, whichever hand moves it.
#pragma once

#include <SDL.h>

#include "hands.h"
#include "pads.h"

namespace sdl_layer {

// The input's part of the platform's state.
struct InputState {
    int mouseX = 0;
    int mouseY = 0;
    int buttons = 0;
    Uint64 lastSample = 0;  // the performance counter at the last snapshot; 0 after a pause
    HandsState hands;
    PadsState pads;
};

// Never fails: without a controller subsystem the game plays without pads.
void openInput(InputState& input);
void closeInput();

// What a hand's event means beyond the hands themselves.
enum class HandNews { None, StartPressed, PlayingPadUnplugged };
// A mouse, finger or pad event, taken by the hands. Mouse events SDL makes from touches are not
// the mouse's.
HandNews handleHandEvent(const SDL_Event& event);

// The snapshot the next frame reads.
void sampleFrameInput();
// After the game stood still: presses and motion made meanwhile are not played, and a pad's
// pointer does not make up the time.
void forgetHandsBetweenFrames();
// A short pulse on every pad that has a motor.
void rumblePads();

// Tests: every frame moves a pad's pointer for this many seconds instead of the real time
// between frames (0: the real time again).
void setFixedPadStep(double seconds);

}  // namespace sdl_layer
