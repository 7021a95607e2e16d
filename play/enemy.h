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
    void move(const Player& p);
    // The shot this enemy would release now; active 0 when it releases none.
    EnemyShot fire(const Player& p);
};

inline constexpr int kEnemySlots = 8;
using EnemyTable = std::array<Enemy, kEnemySlots>;
