/*
 * Starts the special attack from the right button and keeps clearing the field while specialTimer
 * runs. Because the sweep repeats in each of those frames, it also catches enemies and shots that
 * appear after the start.
 */
#include "special_attack.h"

#include "platform.h"
#include "enemy_passes.h"
#include "sound_effects.h"
#include "play_world.h"

void triggerSpecial(PlayWorld& world, const SoundEffects& effects) {
    Player& player = world.player;
    if (world.specialTimer > 0 || isDown(player)) return;
    if ((ReadMouseButtons() & kMouseRight) == 0 || player.specialStock < 1) return;
    player.specialStock -= 1;
    playEffect(effects.bomb);
    world.specialTimer = kSpecialFrames;
}

void specialSweep(PlayWorld& world) {
    if (world.specialTimer <= 0) return;
    for (Enemy& enemy : world.enemies)
        if (isLive(enemy) && enemy.kind != EnemyKind::Boss) startExplosion(enemy);
    for (EnemyShot& shot : world.shots) shot.active = 0;
}
