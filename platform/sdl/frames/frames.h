// The frames: the loop that runs the game's frames around PresentFrame and ProcessMessages, the
// window's events and the player's own keys, the pauses, and each frame shown on the pacer's
// schedule. The frames call on every other part through its header; none calls back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <SDL.h>

#include "shared_pieces.h"
#include "time/clock.h"
#include "time/frame_stats.h"

namespace sdl_layer {

// What the player's own keys (player_controls.h) keep. The mute is the sound's (sound/sound.h).
struct PlayerControlsState {
    bool paused = false;
    // The picture point the pointer was on when the player last switched fullscreen or back, kept
    // while the window takes its new size and place, and when the switch was asked for (SDL ticks).
    std::optional<SurfacePoint> pointerToKeep;
    Uint32 switchedAt = 0;
};

// The frames' part of the platform's state.
struct FramesState {
    bool quit = false;
    bool focusLost = false;
    bool minimised = false;
    bool padLost = false;  // the pad that played was unplugged: paused until any hand presses
    bool presentedAny = false;
    PlayerControlsState controls;
    ClockState clock;                   // the schedule starts with the platform
    std::unique_ptr<FrameStats> stats;  // only when asked for with TIRPA_FRAME_STATS
};

// Once every other part is open. windowCreatedNs: when the window was made, for the start-up figures.
void openFrames(FramesState& frames, std::int64_t windowCreatedNs);
void closeFrames();  // prints the frame figures when asked for
// The running frames' state, for the frames' own files; null while the platform is not running.
FramesState* runningFrames();

// One piece of the work left for after a frame is on the screen (effects decoded, pictures
// decoded without a thread); true when there was some. The time it takes is not made up
// afterwards.
bool workBetweenFrames();
// After the game stood still: the next frame goes at once and starts the schedule afresh.
void resynchronise(FramesState& frames);

}  // namespace sdl_layer
