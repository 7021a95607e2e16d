/*
 * Clears an enemy slot or fills it from a spawn description, leaving explosionTimer untouched
 * either way.
 */
#include "enemy.h"

void Enemy::reset() {
    // Saved first because the assignment below zeroes it.
    const std::int32_t keep = explosionTimer;
    *this = Enemy{};
    explosionTimer = keep;
}

void Enemy::initFromSpawn(const EnemySpawn& s) {
    active = s.active;
    kind = s.kind;
    x = s.x;
    y = s.y;
    vx = s.vx;
    vy = s.vy;
    ax = s.ax;
    ay = s.ay;
    hitRadius = s.hitRadius;
    hitPoints = s.hitPoints;
    startX = s.x;
    startY = s.y;
    age = 0;
    fireCooldown = 0;
}
