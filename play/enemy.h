// The enemy slot record, its kinds and the description of one enemy about to be placed.
#pragma once

#include <array>
#include <cstdint>

#include "play/projectile.h"

struct Player;

enum EnemyKind : std::int32_t {
    Akuma1 = 1,
    Akuma2 = 2,
    Akuma3 = 3,
    Heart = 4,
    Ghost = 5,
    Boss = 6,
};

// Where the boss stops sliding in and starts tracking the archer's height.
inline constexpr std::int32_t kBossStandX = 540;
inline constexpr std::int32_t kBossEntrySpeed = 1;
inline constexpr std::int32_t kBossTrackSpeed = 6;
inline constexpr std::int32_t kGhostSpeed = 3;
// The constant pull that swings Akuma3 and Heart back towards the line they entered on.
inline constexpr std::int32_t kSwingPull = 3;

struct EnemySpawn {
    std::uint8_t active = 0;
    std::int32_t kind = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t vx = 0;
    std::int32_t vy = 0;
    std::int32_t ax = 0;
    std::int32_t ay = 0;
    std::int32_t hitRadius = 0;
    std::int32_t hitPoints = 0;
};

struct Enemy {
    std::uint8_t active = 0;
    std::int32_t kind = 0;
    std::int32_t x = -64;
    std::int32_t y = -64;
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    std::int32_t vx = 0;
    std::int32_t vy = 0;
    std::int32_t ax = 0;
    std::int32_t ay = 0;
    std::int32_t hitRadius = 0;
    std::int32_t hitPoints = 0;
    std::int32_t explosionTimer = 0;
    std::int32_t age = 0;
    std::int32_t fireCooldown = 0;

    void reset();  // keeps explosionTimer
    void initFromSpawn(const EnemySpawn& s);
    // One frame by the kind's movement rule; changes nothing for kind 0. Does not look at `active`.
    void move(const Player& p);
    // The shot this enemy would release now; active 0 when it releases none.
    EnemyShot fire(const Player& p);
};

inline constexpr int kEnemySlots = 8;
inline constexpr int kBossSlot = 0;
using EnemyTable = std::array<Enemy, kEnemySlots>;
