// The size of the drawing surface every position in the game is measured on.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kScreenWidth = 640;
inline constexpr std::int32_t kScreenHeight = 480;
