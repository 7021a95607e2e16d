// The archer: where it is, what it has and its timers.
#pragma once

#include <cstdint>

#include "record_fields.h"
#include "screen_geometry.h"

// The archer's centre never leaves this box, whatever the pointer does.
inline constexpr std::int32_t kArcherMinX = 15;
inline constexpr std::int32_t kArcherMaxX = kScreenWidth - 16;
inline constexpr std::int32_t kArcherMinY = 31;
inline constexpr std::int32_t kArcherMaxY = kScreenHeight - 48;
// Frames from the loss of the last life to the end of the run, that frame included.
inline constexpr std::int32_t kDeathDelay = 120;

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

// Every field by name, in order: what tools print and compare.
template <typename P, typename Visit>
    requires SameRecord<P, Player>
constexpr void visitFields(P& p, Visit&& visit) {
    visit("x", p.x);
    visit("y", p.y);
    visit("hitRadius", p.hitRadius);
    visit("lives", p.lives);
    visit("power", p.power);
    visit("specialStock", p.specialStock);
    visit("fragments", p.fragments);
    visit("deathDelay", p.deathDelay);
    visit("fireCooldown", p.fireCooldown);
    visit("invincibleTimer", p.invincibleTimer);
}
static_assert(listsEveryField<Player>());
