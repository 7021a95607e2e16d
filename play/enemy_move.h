// The movement rules' own numbers; Enemy::move itself is declared with the record.
#pragma once

#include <cstdint>

// Where the boss stops sliding in and starts tracking the archer's height.
inline constexpr std::int32_t kBossStandX = 540;
inline constexpr std::int32_t kBossEntrySpeed = 1;
inline constexpr std::int32_t kBossTrackSpeed = 6;
inline constexpr std::int32_t kGhostSpeed = 3;
// The constant pull that swings Akuma3 and Heart back towards the line they entered on.
inline constexpr std::int32_t kSwingPull = 3;
