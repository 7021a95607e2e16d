// Where the pointer is on the 640 x 480 surface, read every frame.
#pragma once

#include <SDL.h>

#include "platform/sdl/screen_mapping.h"

namespace sdl_layer {

// The surface pixel under the pointer, also outside the window where the system can tell; where it
// cannot, the position seen last inside the window stays.
SurfacePoint pointerOnSurface(SDL_Window* window);

}  // namespace sdl_layer
