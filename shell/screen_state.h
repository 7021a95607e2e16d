/*
 * Numbers the three screens; the state digest hashes these values, so renumbering changes it.
 */
#pragma once

#include <cstdint>

enum class ScreenState : std::int32_t { Title = 0, Play = 1, Result = 2 };
