// What the pacer's clock needs from the operating system: one monotonic clock in nanoseconds, a
// sleep to an absolute time on that same clock, and one short step of a spin.
#pragma once

#include <cstdint>

namespace sdl_layer {

// Called once before the clock is used: sets up whatever makes timed wake-ups precise.
void prepareOsClock();
// Nanoseconds on a monotonic clock with an arbitrary start.
std::int64_t osClockNow();
// Blocks until about osClockNow() == time; may wake late, and may wake early.
void osSleepUntil(std::int64_t time);
// One short step of the final spin, kind to a sibling hardware thread.
void osRelax();

}  // namespace sdl_layer
