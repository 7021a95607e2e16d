// What the display offers the window, asked around opening it. On a desktop: whether a display is
// named at all and whether an X server can draw on the GPU; in a web page the page is the display.
#pragma once

#include <SDL.h>

namespace sdl_layer {

// False when no display is named (neither DISPLAY nor WAYLAND_DISPLAY): only the console is left.
bool displayNamed();

// An X server without direct rendering (neither DRI2, DRI3 nor NVIDIA's GLX), such as a virtual
// one, can only offer a GL that draws on the CPU. Asking it first costs a quarter of a second and
// tens of megabytes for loading that GL, so such a server goes straight to the software renderer.
bool displayLacksDirectRendering(SDL_Window* window);

// The window's own flags, fullscreen aside.
Uint32 windowStyle();

}  // namespace sdl_layer
