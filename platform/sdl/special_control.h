// The page's ✦ button (web/index.html), read once a frame: while a finger holds it the right mouse
// button is held. It exists only in a browser; a build for any other system reads it as released.
#pragma once

#include "hands.h"

namespace sdl_layer {

SpecialControl readSpecialControl();

}  // namespace sdl_layer
