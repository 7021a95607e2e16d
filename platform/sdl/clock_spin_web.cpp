#include "os_clock.h"

namespace sdl_layer {

// A wait in the browser lasts at least 4 ms: a spin of such steps would overshoot the deadline.
bool osClockSpins() { return false; }

}  // namespace sdl_layer
