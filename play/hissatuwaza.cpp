/*
 * Spends one stock to start the special attack, then, in each call while world.specialTimer is
 * above zero, explodes live enemies other than the boss and empties the shot slots. The trigger
 * sets that timer; the sweep only reads it.
 */
#include "play/hissatuwaza.h"

#include "platform/platform.h"
#include "play/enemy_passes.h"
#include "presentation/sound_effects.h"
#include "shell/play_world.h"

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
        if (enemy.active == 1 && enemy.kind != Boss) startExplosion(enemy);
    for (EnemyShot& shot : world.shots) shot.active = 0;
}
