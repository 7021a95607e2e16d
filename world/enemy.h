// The enemy slot record, its kinds and the description of one enemy about to be placed.
#pragma once

#include <array>
#include <cstdint>

#include "live_slot.h"
#include "projectile.h"
#include "record_fields.h"

struct Player;

enum class EnemyKind : std::int32_t {
    None = 0,  // a slot that has never held an enemy since the run began
    Akuma1 = 1,
    Akuma2 = 2,
    Akuma3 = 3,
    Heart = 4,
    Ghost = 5,
    Boss = 6,
};

// A destroyed enemy's explosion lasts this many frames, counted down in explosionTimer.
inline constexpr std::int32_t kExplosionFrames = 30;

struct EnemySpawn {
    std::uint8_t active = 0;
    EnemyKind kind = EnemyKind::None;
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
    EnemyKind kind = EnemyKind::None;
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
    // One frame by the kind's movement rule; changes nothing for kind None. Does not look at `active`.
    void move(const Player& p);
    // The shot this enemy would release now; active 0 when it releases none.
    EnemyShot fire(const Player& p);
};

// An enemy's shot carries the enemy's kind as its projectile kind: the picture it is drawn with.
constexpr std::int32_t shotKind(EnemyKind kind) { return static_cast<std::int32_t>(kind); }

inline constexpr int kEnemySlots = 8;
inline constexpr int kBossSlot = 0;
using EnemyTable = std::array<Enemy, kEnemySlots>;

template <typename P, typename Visit>
    requires SameRecord<P, Enemy>
constexpr void visitFields(P& e, Visit&& visit) {
    visit("active", e.active);
    visit("kind", e.kind);
    visit("x", e.x);
    visit("y", e.y);
    visit("startX", e.startX);
    visit("startY", e.startY);
    visit("vx", e.vx);
    visit("vy", e.vy);
    visit("ax", e.ax);
    visit("ay", e.ay);
    visit("hitRadius", e.hitRadius);
    visit("hitPoints", e.hitPoints);
    visit("explosionTimer", e.explosionTimer);
    visit("age", e.age);
    visit("fireCooldown", e.fireCooldown);
}
static_assert(listsEveryField<Enemy>());
