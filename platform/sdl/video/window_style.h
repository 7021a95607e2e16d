// The window's own flags: a desktop's window the player sizes (window_style_desktop.cpp), or a web
// page's canvas.
#pragma once

#include <SDL.h>

namespace sdl_layer {

// The window's own flags, fullscreen aside.
Uint32 windowStyle();

}  // namespace sdl_layer
