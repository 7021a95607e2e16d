// Arrows and enemy shots share one record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "live_slot.h"
#include "record_fields.h"
#include "screen_geometry.h"

struct Projectile {
    std::uint8_t active = 0;
    std::int32_t kind = 0;  // the picture: 0 the arrow, otherwise the kind of enemy that fired it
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

// Arrows, shots and the drop item leave play outside this field, a margin beyond the screen.
inline constexpr std::int32_t kFieldLeft = -32;
inline constexpr std::int32_t kFieldRight = kScreenWidth + 31;
inline constexpr std::int32_t kFieldTop = -32;
inline constexpr std::int32_t kFieldBottom = kScreenHeight + 32;

// A new arrow or shot takes the highest-numbered free slot; -1 when every slot is in use.
template <typename Pool>
int highestFreeSlot(const Pool& pool) {
    for (int i = static_cast<int>(pool.size()) - 1; i >= 0; --i)
        if (!isLive(pool[static_cast<std::size_t>(i)])) return i;
    return -1;
}

template <typename P, typename Visit>
    requires SameRecord<P, Projectile>
constexpr void visitFields(P& p, Visit&& visit) {
    visit("active", p.active);
    visit("kind", p.kind);
    visit("x", p.x);
    visit("y", p.y);
    visit("vx", p.vx);
    visit("vy", p.vy);
    visit("ax", p.ax);
    visit("ay", p.ay);
    visit("hitRadius", p.hitRadius);
    visit("power", p.power);
}
static_assert(listsEveryField<Projectile>());
