// Whole-number steps that stop at the int32 limits instead of overflowing.
//
// Spent enemies keep moving, ages keep growing and a live boss's explosion timer keeps falling for
// as long as a run lasts; in any run that could really be played these never come near the
// limits, so stopping there changes nothing that is seen and keeps every step defined.
#pragma once

#include <cstdint>
#include <limits>

inline constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}
