/*
 * Fills the enemy slots over a run, first with random enemies at fixed intervals, then with the
 * boss. Both paths build their record with makeEnemySpawn and hand it to the slot's initFromSpawn.
 * The frame counter separates the two phases, so a single frame never places both.
 */
#include "spawn.h"

#include <iterator>

#include "platform.h"
#include "play_world.h"

namespace {

// Searching downwards leaves slot 0, the boss's, until last. A slot that is still exploding is
// passed over so that its explosion can finish.
int spawnSlot(const EnemyTable& enemies) {
    for (int i = kEnemySlots - 1; i >= 0; --i) {
        const Enemy& e = enemies[static_cast<std::size_t>(i)];
        if (!isLive(e) && e.explosionTimer <= 0) return i;
    }
    return -1;
}

// The kind is drawn first, then the Akuma2's vertical sign, then the height: scripted runs rely on it.
EnemySpawn drawSpawn() {
    constexpr EnemyKind kKinds[] = {EnemyKind::Akuma1, EnemyKind::Akuma2, EnemyKind::Akuma3, EnemyKind::Heart, EnemyKind::Ghost};
    const EnemyKind kind = kKinds[RandomUpTo(static_cast<int>(std::size(kKinds)) - 1)];
    std::int32_t vy = 0;
    // A draw of 0 or 1 becomes -1 or 1, never a level flight.
    if (kind == EnemyKind::Akuma2) vy = 2 * RandomUpTo(1) - 1;
    else if (kind == EnemyKind::Akuma3) vy = kAkuma3SwingSpeed;
    else if (kind == EnemyKind::Heart) vy = kHeartSwingSpeed;
    const std::int32_t y = RandomUpTo(kSpawnHeightRange) + kSpawnTop;
    return makeEnemySpawn(kind, y, -kEnemySpeed, vy, kEnemyRadius, kEnemyHitPoints);
}

}  // namespace

EnemySpawn makeEnemySpawn(EnemyKind kind, std::int32_t y, std::int32_t vx, std::int32_t vy, std::int32_t hitRadius,
                          std::int32_t hitPoints) {
    EnemySpawn s;
    s.active = 1;
    s.kind = kind;
    s.x = kEntryX;
    s.y = y;
    s.vx = vx;
    s.vy = vy;
    s.ax = 0;
    s.ay = 0;
    s.hitRadius = hitRadius;
    s.hitPoints = hitPoints;
    return s;
}

void spawnEnemy(PlayWorld& world) {
    // Frame 0 qualifies too; the last multiple below 7300 is 7260.
    if (world.frameCounter % kSpawnInterval != 0 || world.frameCounter >= kStageLength) return;
    const int slot = spawnSlot(world.enemies);
    if (slot < 0) return;
    world.enemies[static_cast<std::size_t>(slot)].initFromSpawn(drawSpawn());
}

void enterBoss(PlayWorld& world) {
    if (world.frameCounter < kStageLength) return;
    Enemy& boss = world.enemies[kBossSlot];
    // The kind stays Boss after the fall, so this also prevents a second entry.
    if (boss.kind == EnemyKind::Boss) return;
    for (const Enemy& e : world.enemies)
        if (isLive(e)) return;
    // Standing still at first: its own rule slides it in. The slot keeps its explosionTimer.
    boss.initFromSpawn(makeEnemySpawn(EnemyKind::Boss, kBossEntryY, 0, 0, kBossRadius, kBossHitPoints));
}
