// Where the pointer is on the 640 x 480 surface, read every frame, and how far a finger's motion
// goes on it, as SDL tells.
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
