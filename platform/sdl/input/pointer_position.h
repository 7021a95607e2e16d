// Where the pointer is on the 640 x 480 surface, read every frame, and how far a finger's motion
// goes on it. Every system asks SDL (pointer_position_desktop.cpp) but the web, where the page
// itself tracks the pointer and the canvas element may be larger than the picture it shows.
#pragma once

#include "shared_pieces.h"

namespace sdl_layer {

// The surface pixel under the pointer, also outside the window where the system can tell; where it
// cannot, the position seen last inside the window stays.
SurfacePoint pointerOnSurface();

// Surface pixels per unit of SDL's finger coordinates, which span the area that takes touches;
// zero while no picture is shown.
FingerScale fingerScale();

}  // namespace sdl_layer
