// The round control beside the picture in the web page, read once a frame: while a finger holds
// it, the right mouse button counts as held. Builds for other systems have none: always released.
#pragma once

#include "shared_pieces.h"

namespace sdl_layer {

SpecialControl readSpecialControl();

}  // namespace sdl_layer
