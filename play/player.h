// The archer: where it is, what it has and its timers.
#pragma once

#include <cstdint>

// The archer's centre never leaves this box, whatever the pointer does.
inline constexpr std::int32_t kArcherMinX = 15;
inline constexpr std::int32_t kArcherMaxX = 624;
inline constexpr std::int32_t kArcherMinY = 31;
inline constexpr std::int32_t kArcherMaxY = 432;

struct Player {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t hitRadius = 16;
    std::int32_t lives = 5;
    std::int32_t power = 1;
    std::int32_t specialStock = 0;
    std::int32_t fragments = 0;
    std::int32_t deathDelay = 0;
    std::int32_t fireCooldown = 0;
    std::int32_t invincibleTimer = 0;

    void reset();
    // Puts the archer's centre on the pointer (only while alive) and clamps it to the field.
    void steer();
};

// The archer is down once its lives are gone: it no longer steers, fires, collects or is hurt.
inline bool isDown(const Player& p) { return p.lives <= 0; }
