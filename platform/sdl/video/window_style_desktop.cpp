#include "window_style.h"

namespace sdl_layer {

// The player sizes the window; the surface is letterboxed into it at the screen's own pixels.
Uint32 windowStyle() { return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI; }

}  // namespace sdl_layer
