#include "enemy_fire.h"

#include "platform.h"
#include "enemy.h"
#include "enemy_move.h"
#include "sound_effects.h"
#include "play_world.h"
#include "projectile_motion.h"

namespace {

std::int32_t spreadSpeed() { return RandomUpTo(2 * kShotSpread) - kShotSpread; }

}  // namespace

// The random numbers are drawn on every call, released or not, so the sequence of draws does not
// depend on cooldowns.
EnemyShot Enemy::fire(const Player& /*p*/) {
    EnemyShot shot;
    shot.kind = shotKind(kind);
    shot.x = x;
    shot.y = y;
    shot.hitRadius = kShotRadius;
    shot.power = kShotPower;
    bool released = fireCooldown <= 0;
    std::int32_t interval = kFireInterval;
    switch (kind) {
        case EnemyKind::Akuma1:
        case EnemyKind::Akuma2:
        case EnemyKind::Akuma3:
        case EnemyKind::Heart:
            shot.vx = -kShotSpeed;
            shot.vy = spreadSpeed();
            released = released && kind != EnemyKind::Heart;  // a Heart never fires
            break;
        case EnemyKind::Ghost:
            // Never motionless: the pair is drawn again while both are 0.
            do {
                shot.vx = spreadSpeed();
                shot.vy = spreadSpeed();
            } while (shot.vx == 0 && shot.vy == 0);
            break;
        case EnemyKind::Boss:
            shot.x = x - kSlashOffsetX;
            shot.vx = kSlashSpeed;
            shot.vy = spreadSpeed();
            shot.ax = -kSlashPull;
            shot.hitRadius = kSlashRadius;
            released = released && x <= kBossStandX;  // no slash while it slides in
            interval = kBossFireInterval;
            break;
        default: return EnemyShot{};
    }
    if (released) {
        shot.active = 1;
        fireCooldown = interval;
    }
    return shot;
}

void fireEnemyShots(PlayWorld& world, const SoundEffects& effects) {
    for (Enemy& enemy : world.enemies) {
        if (!isLive(enemy)) continue;
        const int slot = highestFreeSlot(world.shots);
        if (slot < 0) continue;  // a full pool: no fire and the cooldown stays as it is
        EnemyShot& shot = world.shots[static_cast<std::size_t>(slot)];
        shot = enemy.fire(world.player);
        if (isLive(shot)) playEffect(effects.enemyShot);
    }
}

void moveEnemyShots(ShotPool& shots) {
    // An inactive slash would otherwise speed up to the left for as long as the boss fight lasts.
    for (EnemyShot& shot : shots)
        if (isLive(shot)) moveProjectile(shot);
}

void removeStrayShots(ShotPool& shots) {
    for (EnemyShot& shot : shots)
        if (!insideProjectileField(shot.x, shot.y)) shot.active = 0;
}
