/*
 * Forwards the pacer's clock calls to the operating system's functions, prepared on construction,
 * and reads the wall clock separately.
 */
#include "clock.h"

#include <chrono>

#include "os_clock.h"

namespace sdl_layer {

SystemPacerClock::SystemPacerClock() { prepareOsClock(); }
std::int64_t SystemPacerClock::now() { return osClockNow(); }
void SystemPacerClock::sleepUntil(std::int64_t time) { osSleepUntil(time); }
void SystemPacerClock::relax() { osRelax(); }

// The system clock can be adjusted while running, so two readings do not reliably measure elapsed
// time.
std::int64_t realTimeNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace sdl_layer
