#include "os_clock.h"

namespace sdl_layer {

// A page never waits for a frame (frame_loop.h), so it never spins either.
bool osClockSpins() { return false; }

}  // namespace sdl_layer
