// Where the pointer is on the 640 x 480 surface, read every frame. Every system asks SDL
// (pointer_position_default.cpp) but the web, where the page itself tracks the pointer.
#pragma once

#include "screen_mapping.h"
#include "window.h"

namespace sdl_layer {

// The surface pixel under the pointer, also outside the window where the system can tell; where it
// cannot, the position seen last inside the window stays.
SurfacePoint pointerOnSurface(const WindowState& window);

}  // namespace sdl_layer
