// Arrows and enemy shots share one record and one rule of motion.
#pragma once

#include <array>
#include <cstdint>

struct Projectile {
    std::uint8_t active = 0;
    std::int32_t kind = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t vx = 0;
    std::int32_t vy = 0;
    std::int32_t ax = 0;
    std::int32_t ay = 0;
    std::int32_t hitRadius = 4;
    std::int32_t power = 0;
};

using Arrow = Projectile;
using EnemyShot = Projectile;

inline constexpr int kArrowSlots = 16;
inline constexpr int kShotSlots = 16;
using ArrowPool = std::array<Arrow, kArrowSlots>;
using ShotPool = std::array<EnemyShot, kShotSlots>;

// One frame of motion: velocity += acceleration, then position += velocity (held at the int32 limits).
void moveProjectile(Projectile& p);

// Arrows, shots and the drop item leave play outside this field, a margin beyond the screen.
inline constexpr std::int32_t kFieldLeft = -32;
inline constexpr std::int32_t kFieldRight = 671;
inline constexpr std::int32_t kFieldTop = -32;
inline constexpr std::int32_t kFieldBottom = 512;
bool insideProjectileField(std::int32_t x, std::int32_t y);

// A new arrow or shot takes the highest-numbered inactive slot; -1 when every slot is in use.
template <typename Pool>
int highestFreeSlot(const Pool& pool) {
    for (int i = static_cast<int>(pool.size()) - 1; i >= 0; --i)
        if (pool[static_cast<std::size_t>(i)].active == 0) return i;
    return -1;
}
