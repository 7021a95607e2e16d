#include "os_clock.h"

namespace sdl_layer {

bool osClockSpins() { return true; }

}  // namespace sdl_layer
