// The window, the renderer and the 640 x 480 back buffer every drawing operation draws into,
// shared by the files of the SDL layer. All null outside InitPlatform .. ShutdownPlatform.
#pragma once

#include <SDL.h>

namespace sdl_layer {

struct Video {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;  // a render target: the window only sees it scaled
};

Video& video();
inline bool running() { return video().backBuffer != nullptr; }
// The size of the window's drawable area in pixels (more than its size in window units on a
// HiDPI screen), whatever the render target is.
void windowPixels(int& w, int& h);

// What the other files set up and release when the platform starts and ends.
void openImages();
void closeImages();
void openSound();  // never fails: without a device the game is silent
void closeSound();
void pauseSound(bool paused);
void muteSound(bool muted);  // every channel, playing or not, at volume 0 while muted
void openText();  // never fails: without a usable face text is skipped
void closeText();
void startInput();
void startPresenting();
void composeWindow();  // the back buffer letterboxed into the window, not yet shown
void finishPresenting();       // prints the frame figures when asked for
void resynchronisePresenting();  // after the game stood still

}  // namespace sdl_layer
