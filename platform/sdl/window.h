// The window service: the window, its renderer and the 640 x 480 back buffer every drawing
// operation draws into, and the presenting of that buffer on the pacer's schedule.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "frame_stats.h"
#include "screen_mapping.h"

namespace sdl_layer {

struct SdlState;

// What the game sets before the platform starts; kept from one start to the next.
struct WindowSettings {
    std::string caption;
    bool windowed = true;
    bool cursorVisible = true;
};

// The window's part of the platform's state.
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;  // a render target: the window only sees it scaled
    std::unique_ptr<FrameStats> stats;  // only when asked for with TIRPA_FRAME_STATS
    bool presentedAny = false;
    std::int64_t createdRealTimeNs = 0;  // when the window was made, for the start-up figures
};

// Starts SDL's video and opens the window; false (with one line on stderr and SDL shut down)
// when there is no display to show it on.
bool openWindow(WindowState& window);
void closeWindow(WindowState& window);

// The size of the window's drawable area in pixels (more than its size in window units on a
// HiDPI screen), whatever the render target is.
void windowPixels(const WindowState& window, int& w, int& h);
// The window's size, its drawable pixels and where the surface is letterboxed in them, now.
WindowGeometry windowGeometry(const WindowState& window);

void startPresenting(WindowState& window);
void composeWindow(const WindowState& window);  // the back buffer letterboxed into the window, not yet shown
void finishPresenting(WindowState& window);  // prints the frame figures when asked for
// After the game stood still: the next frame goes at once and starts the schedule afresh.
void resynchronisePresenting(SdlState& state);
// One piece of the work left for after a frame is on the screen (present.cpp); true when there was
// some.
bool workBetweenFrames(SdlState& state);

}  // namespace sdl_layer
