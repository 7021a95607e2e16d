// The monotonic clock and its sleep on Windows: the performance counter, and sleeps on a
// high-resolution waitable timer (Windows 10 1803 and later), which wakes within about a
// millisecond where Sleep and SDL_Delay wake on the 15.6 ms system tick; the pacer spins the rest.
#include "os_clock.h"

#include <windows.h>

#include "shared_pieces.h"

namespace sdl_layer {

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// One timer for the process; where the high-resolution kind is missing, a plain one, which wakes
// on the system tick: the frames then come a little late, never early.
HANDLE waitableTimer() {
    static const HANDLE timer = [] {
        HANDLE t = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        return t ? t : CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }();
    return timer;
}

std::int64_t counterFrequency() {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<std::int64_t>(f.QuadPart);
    }();
    return frequency;
}

}  // namespace

void prepareOsClock() {
    counterFrequency();
    waitableTimer();
}

std::int64_t osClockNow() {
    LARGE_INTEGER ticks;
    QueryPerformanceCounter(&ticks);
    const std::int64_t frequency = counterFrequency();
    // Whole seconds and the remainder apart: ticks times 10^9 would overflow within hours.
    return ticks.QuadPart / frequency * kNanosecondsPerSecond +
           ticks.QuadPart % frequency * kNanosecondsPerSecond / frequency;
}

void osSleepUntil(std::int64_t time) {
    const std::int64_t left = time - osClockNow();
    if (left <= 0) return;
    HANDLE timer = waitableTimer();
    LARGE_INTEGER due;
    due.QuadPart = -(left / 100);  // negative: relative, in units of 100 ns
    if (timer == nullptr || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
        Sleep(static_cast<DWORD>(left / 1'000'000));
        return;
    }
    WaitForSingleObject(timer, INFINITE);
}

void osRelax() { YieldProcessor(); }

}  // namespace sdl_layer
