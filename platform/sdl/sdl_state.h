// The whole state of the SDL layer, in two parts. What is set before the platform starts (the
// window's settings, the player's start options, the tests' hooks) and the random generator last
// as long as the program: kept from one start to the next. The rest, one part per service,
// InitPlatform creates, every part starting from its initial values, and ShutdownPlatform
// destroys: a second start after a shutdown sees nothing of the first.
#pragma once

#include <optional>

#include "clock.h"
#include "frame_loop.h"
#include "images.h"
#include "input.h"
#include "late_files.h"
#include "player_controls.h"
#include "random.h"
#include "sound.h"
#include "text.h"
#include "window.h"

namespace sdl_layer {

struct LastingState {
    WindowSettings window;
    PlayerStartOptions start;
    bool soundDeviceAfterFirstFrame = kOpenDeviceAfterFirstFrame;
    bool pageDrivesFrames = kPageDrivesFrames;  // frame_loop.h
    bool picturesInBackground = kDecodePicturesInBackground;
    bool filesComeLater = kFilesComeLater;  // late_files.h
    double fixedPadStep = 0;  // tests: seconds a pad moves the pointer for per frame; 0 the real time
    std::optional<RandomGenerator> random;  // seeded from the system when the first number is drawn
};

struct SdlState {
    WindowState window;
    ImageState images;
    SoundState sound;
    TextState text;
    InputState input;
    PlayerControlsState controls;
    ClockState clock;
    LateFilesState late;
};

// The part that lasts the whole program; there before the platform starts.
LastingState& lastingState();
// The running platform's state; null outside InitPlatform .. ShutdownPlatform.
SdlState* sdlState();
inline bool running() { return sdlState() != nullptr; }

}  // namespace sdl_layer
