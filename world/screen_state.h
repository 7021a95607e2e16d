// Which screen the main loop runs; the play frame moves it on to Result.
#pragma once

#include <cstdint>

enum class ScreenState : std::int32_t { Title = 0, Play = 1, Result = 2 };
