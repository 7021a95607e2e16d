#include "enemy_passes.h"

#include "enemy_move.h"
#include "items.h"
#include "saturating.h"
#include "play_world.h"

namespace {

bool outsideRegion(const Enemy& e) {
    return e.x < kEnemyRegionLeft || e.x > kEnemyRegionRight || e.y < kEnemyRegionTop || e.y > kEnemyRegionBottom;
}

}  // namespace

void moveEnemies(PlayWorld& world) {
    for (Enemy& enemy : world.enemies) enemy.move(world.player);
}

void startExplosion(Enemy& enemy) {
    enemy.explosionTimer = kExplosionFrames;
    enemy.active = 0;
}

void removeEnemies(PlayWorld& world) {
    bool dropAllowed = !isLive(world.item);
    for (Enemy& enemy : world.enemies) {
        if (!isLive(enemy)) continue;
        if (!outsideRegion(enemy) && enemy.hitPoints > 0) continue;
        startExplosion(enemy);
        if (dropAllowed) {
            dropItem(world.item, enemy);
            dropAllowed = false;
        }
    }
}

void countDownEnemyTimers(EnemyTable& enemies) {
    for (Enemy& enemy : enemies) {
        // The boss's animation stands still while it slides in.
        if (!(enemy.kind == EnemyKind::Boss && enemy.x > kBossStandX)) enemy.age = saturatingAdd(enemy.age, 1);
        if (enemy.fireCooldown > 0) enemy.fireCooldown -= 1;
        // The boss slot's timer runs on below zero: the end of the run is counted from it.
        if (enemy.kind == EnemyKind::Boss) enemy.explosionTimer = saturatingAdd(enemy.explosionTimer, -1);
        else if (enemy.explosionTimer > 0) enemy.explosionTimer -= 1;
    }
}
