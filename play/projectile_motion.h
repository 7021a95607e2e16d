// The one rule of motion arrows and enemy shots share, and the field they fly in.
#pragma once

#include <cstdint>

#include "projectile.h"

// One frame of motion: velocity += acceleration, then position += velocity (held at the int32 limits).
void moveProjectile(Projectile& p);

// Inline: every arrow pass asks it of every slot, and it is cheaper than the call.
inline bool insideProjectileField(std::int32_t x, std::int32_t y) {
    return x >= kFieldLeft && x <= kFieldRight && y >= kFieldTop && y <= kFieldBottom;
}
