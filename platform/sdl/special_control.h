// The on-screen button for the special attack that the web page puts beside the picture when it
// is played by touch, read once a frame. Only a browser has it; elsewhere a second finger does
// its work and the button reads as never pressed.
#pragma once

#include "hands.h"

namespace sdl_layer {

SpecialControl readSpecialControl();

}  // namespace sdl_layer
