// The monotonic clock in a web page: the page's clock. A page cannot sleep: the browser's
// animation frames drive the game (frames/frame_loop.h) and the pacer only tells them when a frame is
// due, so nothing here waits and nothing spins.
#include "os_clock.h"

#include <emscripten.h>

#include <cmath>

namespace sdl_layer {

void prepareOsClock() {}

std::int64_t osClockNow() { return static_cast<std::int64_t>(std::llround(emscripten_get_now() * 1e6)); }

// Never called in a page (PresentFrame does not wait there); returns at once should it be.
void osSleepUntil(std::int64_t) {}

void osRelax() {}

}  // namespace sdl_layer
