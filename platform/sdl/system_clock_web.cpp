// The pacer's clock in a web page: the page's monotonic clock, and sleeps that give the browser
// its turn (SDL_Delay yields through Asyncify). The browser holds a zero-length wait back to 4 ms,
// so there is no spin: the frame sleeps the whole time left in one go.
#include "platform/sdl/system_clock.h"

#include <SDL.h>
#include <emscripten.h>

#include <chrono>
#include <cmath>

namespace sdl_layer {

SystemPacerClock::SystemPacerClock() = default;

std::int64_t SystemPacerClock::now() {
    return static_cast<std::int64_t>(std::llround(emscripten_get_now() * 1e6));
}

void SystemPacerClock::sleepUntil(std::int64_t time) {
    const std::int64_t left = time - now();
    if (left > 0) SDL_Delay(static_cast<Uint32>((left + 500'000) / 1'000'000));
}

void SystemPacerClock::relax() {}

bool SystemPacerClock::spins() const { return false; }

std::int64_t realTimeNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace sdl_layer
