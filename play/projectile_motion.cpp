/*
 * Updates speed before position: with vx -8 and ax 1, x moves by -7.
 */
#include "projectile_motion.h"

#include "saturating.h"

void moveProjectile(Projectile& p) {
    p.vx = saturatingAdd(p.vx, p.ax);
    p.vy = saturatingAdd(p.vy, p.ay);
    p.x = saturatingAdd(p.x, p.vx);
    p.y = saturatingAdd(p.y, p.vy);
}
