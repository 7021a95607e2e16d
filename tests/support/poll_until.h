// Waiting on what another thread or process brings about (the mixer playing in real time, the X
// server, the game): the condition is looked at again and again until it holds or a deadline of
// real time has passed, never for a fixed time.
#pragma once

#include <chrono>
#include <thread>

// True as soon as `done()` is; false once `timeout` has passed without it. Looks every `interval`.
template <class Condition>
bool pollUntil(Condition done, std::chrono::milliseconds timeout = std::chrono::seconds(5),
               std::chrono::milliseconds interval = std::chrono::milliseconds(5)) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}
