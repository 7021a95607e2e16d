#include "collisions.h"

#include <cstdlib>

#include "sound_effects.h"
#include "play_world.h"
#include "projectile_motion.h"

bool circlesOverlap(std::int32_t x1, std::int32_t y1, std::int32_t r1, std::int32_t x2, std::int32_t y2,
                    std::int32_t r2) {
    const std::int64_t reach = std::llabs(static_cast<std::int64_t>(r1) + r2);
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(x1) - x2);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(y1) - y2);
    // Far apart on one axis settles it before anything is squared, so no square can overflow.
    if (dx > reach || dy > reach) return false;
    const auto square = [](std::int64_t v) { return static_cast<std::uint64_t>(v) * static_cast<std::uint64_t>(v); };
    // reach² − dx² ≥ dy², as the sum of the two squares could pass the 64-bit limit.
    return square(reach) - square(dx) >= square(dy);
}

namespace {

void hurtArcher(Player& player, std::int32_t lives, const SoundEffects& effects) {
    player.lives -= lives;
    player.invincibleTimer = kInvincibleFrames;
    playEffect(effects.tirpaDamage);
}

bool vulnerable(const Player& p) { return !isDown(p) && p.invincibleTimer <= 0; }

}  // namespace

void hitArcherWithEnemies(PlayWorld& world, const SoundEffects& effects) {
    Player& player = world.player;
    for (const Enemy& enemy : world.enemies)
        if (vulnerable(player) && isLive(enemy) && touching(enemy, player)) hurtArcher(player, 1, effects);
}

void hitArcherWithShots(PlayWorld& world, const SoundEffects& effects) {
    Player& player = world.player;
    for (const EnemyShot& shot : world.shots)
        if (vulnerable(player) && isLive(shot) && touching(shot, player)) hurtArcher(player, shot.power, effects);
}

void hitEnemiesWithArrows(PlayWorld& world, const SoundEffects& effects) {
    Player& player = world.player;
    for (Enemy& enemy : world.enemies) {
        if (!isLive(enemy)) continue;
        // An enemy whose hit points run out stays live for the rest of the pass and takes further
        // arrows; removeEnemies takes it off afterwards.
        for (Arrow& arrow : world.arrows) {
            if (isLive(arrow) && touching(arrow, enemy)) {
                enemy.hitPoints -= arrow.power;
                if (enemy.kind == EnemyKind::Heart) {
                    // The sound follows the lives, the cost only the invincibility: a Heart hit
                    // after the last life can take lives below 0.
                    if (!isDown(player)) playEffect(effects.tirpaDamage);
                    if (player.invincibleTimer <= 0) {
                        player.lives -= 1;
                        player.invincibleTimer = kInvincibleFrames;
                    }
                }
                playEffect(effects.enemyDamage);
                arrow.active = 0;
            } else if (!insideProjectileField(arrow.x, arrow.y)) {
                arrow.active = 0;
            }
        }
    }
}
