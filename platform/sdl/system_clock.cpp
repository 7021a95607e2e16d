#include "platform/sdl/system_clock.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#endif
#if defined(__unix__) || defined(__APPLE__)
#include <cerrno>
#include <ctime>
#define TB_POSIX_CLOCK 1
#endif

namespace sdl_layer {

SystemPacerClock::SystemPacerClock() {
#if defined(__linux__)
    // The kernel may otherwise delay a timed wake-up by 50 us to batch it with others.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

#if defined(TB_POSIX_CLOCK)

// Reading and sleeping on the same clock, CLOCK_MONOTONIC, keeps the absolute sleeps exact.
std::int64_t SystemPacerClock::now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * kNanosecondsPerSecond + t.tv_nsec;
}

void SystemPacerClock::sleepUntil(std::int64_t time) {
#if defined(__APPLE__)
    const std::int64_t left = time - now();
    if (left > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(left));
#else
    const timespec until{static_cast<time_t>(time / kNanosecondsPerSecond),
                         static_cast<long>(time % kNanosecondsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
#endif
}

#else

std::int64_t SystemPacerClock::now() {
    const Uint64 ticks = SDL_GetPerformanceCounter();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    return static_cast<std::int64_t>(ticks / frequency) * kNanosecondsPerSecond +
           static_cast<std::int64_t>((ticks % frequency) * kNanosecondsPerSecond / frequency);
}

// Millisecond sleeps only; the pacer's margin grows to cover them.
void SystemPacerClock::sleepUntil(std::int64_t time) {
    const std::int64_t left = time - now();
    if (left > 0) SDL_Delay(static_cast<Uint32>(left / 1'000'000));
}

#endif

void SystemPacerClock::relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

bool SystemPacerClock::spins() const { return true; }

std::int64_t realTimeNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace sdl_layer
