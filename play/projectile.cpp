/*
 * Changes speed before position, so acceleration shows in the same frame; the field's edges count
 * as inside.
 */
#include "play/projectile.h"

void moveProjectile(Projectile& p) {
    p.vx += p.ax;
    p.vy += p.ay;
    p.x += p.vx;
    p.y += p.vy;
}

bool insideProjectileField(std::int32_t x, std::int32_t y) { return x >= -32 && x <= 671 && y >= -32 && y <= 512; }
