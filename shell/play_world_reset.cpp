/*
 * Resets the world part by part, because assigning a fresh PlayWorld would lose the explosion
 * timers enemies keep.
 */
#include "play_world_reset.h"

#include "arrows.h"
#include "play_world.h"

void resetPlayWorld(PlayWorld& world) {
    world.player.reset();
    for (Enemy& enemy : world.enemies) enemy.reset();
    resetArrows(world.arrows);
    world.shots.fill(EnemyShot{});
    world.item = DropItem{};
    world.frameCounter = 0;
    world.backgroundScroll = 0;
    world.specialTimer = 0;
}
