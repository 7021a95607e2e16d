// The window, its renderer and the 640 x 480 back buffer every drawing operation draws into.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "shared_pieces.h"

namespace sdl_layer {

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
    std::uint32_t background = 0;       // 0x00RRGGBB, what ClearScreen fills with
    std::int64_t createdRealTimeNs = 0;  // when the window was made, for the start-up figures
};

// Starts SDL's video and opens the window; false (with one line on stderr and SDL shut down)
// when there is no display to show it on.
bool openWindow(WindowState& window);
void closeWindow();
// The open window's state, for the video's own files; null while there is none.
WindowState* openWindowState();

// The game's window, null while there is none.
SDL_Window* gameWindow();
bool isFullscreen();
// The size of the window's drawable area in pixels (more than its size in window units on a
// HiDPI screen), whatever the render target is.
void windowPixels(int& w, int& h);
// The window's size, its drawable pixels and where the surface is letterboxed in them, now.
WindowGeometry windowGeometry();

}  // namespace sdl_layer
