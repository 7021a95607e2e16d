// The monotonic clock and its absolute sleep on Linux and other Unix systems.
#include "os_clock.h"

#include <cerrno>
#include <ctime>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include "shared_pieces.h"

namespace sdl_layer {

void prepareOsClock() {
#if defined(__linux__)
    // The kernel may otherwise delay a timed wake-up by 50 us to batch it with others.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

// Reading and sleeping on the same clock, CLOCK_MONOTONIC, keeps the absolute sleeps exact.
std::int64_t osClockNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * kNanosecondsPerSecond + t.tv_nsec;
}

void osSleepUntil(std::int64_t time) {
    const timespec until{static_cast<time_t>(time / kNanosecondsPerSecond),
                         static_cast<long>(time % kNanosecondsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

void osRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace sdl_layer
