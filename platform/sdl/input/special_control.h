// The web page's special-attack button, read once a frame: while a finger holds it the right mouse
// button is held. Only the page has it; a build for any other system reads it as released.
#pragma once

#include "shared_pieces.h"

namespace sdl_layer {

SpecialControl readSpecialControl();

}  // namespace sdl_layer
