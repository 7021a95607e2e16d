// tirpa-trace --replay: a session of the real game, as its TIRPA_PROGRESS lines tell it, run again on
// the headless platform with each frame's buttons and pointer and the session's seed; every frame's
// screen and state digest must come out as the real game reported them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "headless.h"

// Prints to stdout how many frames agreed, or the first that differs and how. Returns 0 when every
// frame agrees, 1 at a difference, 2 when the report cannot be read or names no seed and `seed` is
// empty (`seed` overrides the report's).
int replayReport(const std::string& path, std::optional<std::uint64_t> seed, headless::Config config);
