// The monotonic clock and its sleep in a web page: the page's clock, and sleeps that give the
// browser its turn (SDL_Delay yields through Asyncify). The browser holds a zero-length wait back
// to 4 ms, so there is no spin: the frame sleeps the whole time left in one go.
#include "os_clock.h"

#include <SDL.h>
#include <emscripten.h>

#include <cmath>

namespace sdl_layer {

void prepareOsClock() {}

std::int64_t osClockNow() { return static_cast<std::int64_t>(std::llround(emscripten_get_now() * 1e6)); }

void osSleepUntil(std::int64_t time) {
    const std::int64_t left = time - osClockNow();
    if (left > 0) SDL_Delay(static_cast<Uint32>((left + 500'000) / 1'000'000));
}

void osRelax() {}

}  // namespace sdl_layer
