// What kind of display the window lives on: a desktop's, where the player sizes the window
// (window_style_default.cpp), or a web page's canvas.
#pragma once

#include <SDL.h>

namespace sdl_layer {

// False when no display is named (neither DISPLAY nor WAYLAND_DISPLAY): only the console is left.
bool displayNamed();

// The window's own flags, fullscreen aside.
Uint32 windowStyle();

}  // namespace sdl_layer
