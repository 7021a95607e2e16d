/*
 * Advances a run by one frame, from music and spawning through movement, firing, hits and removals
 * to timers, the end check and drawing. The steps share nothing but PlayWorld, so moving one
 * changes what the later ones see. The timers fall near the end, after the steps that test them,
 * and the end check reads them once they have fallen.
 */
#include "play_frame.h"

#include "platform.h"
#include "arrows.h"
#include "collisions.h"
#include "enemy_fire.h"
#include "enemy_passes.h"
#include "items.h"
#include "saturating.h"
#include "special_attack.h"
#include "spawn.h"
#include "draw_play_frame.h"
#include "music.h"
#include "play_world.h"
#include "sound_effects.h"

namespace {

// Either piece starts again from its beginning in any frame that finds it silent.
void playMusic(const PlayWorld& world, const Music& music) {
    // The frame counter makes the switch, not the boss's entry: from frame 7300 the boss piece
    // plays even while the last stage enemies are still live.
    if (world.frameCounter < kStageLength) {
        if (IsSoundPlaying(music.stage) != 1) PlaySound(music.stage, kPlayLoop, 1);
    } else if (IsSoundPlaying(music.boss) != 1) {
        StopSound(music.stage);
        PlaySound(music.boss, kPlayLoop, 1);
    }
}

// A run can end in either phase, so both pieces are stopped.
void endRun(ScreenState& screen, const Music& music) {
    screen = ScreenState::Result;
    StopSound(music.stage);
    StopSound(music.boss);
}

}  // namespace

void countDownArcherTimers(Player& player) {
    // This would start the delay afresh if it ran again after reaching zero. runIsOver, called
    // later in the same frame, sees the zero first and ends the run.
    if (isDown(player) && player.deathDelay <= 0) player.deathDelay = kDeathDelay;
    if (player.deathDelay > 0) player.deathDelay -= 1;
    if (player.fireCooldown > 0) player.fireCooldown -= 1;
    if (player.invincibleTimer > 0) player.invincibleTimer -= 1;
}

bool runIsOver(const PlayWorld& world) {
    const Player& player = world.player;
    // Other kinds use this slot during the stage, hence the kind test. A live boss's timer also
    // falls far below the threshold, hence the isLive test; startExplosion sets it afresh at the
    // fall.
    const Enemy& boss = world.enemies[kBossSlot];
    return (isDown(player) && player.deathDelay <= 0) ||
           (boss.kind == EnemyKind::Boss && !isLive(boss) && boss.explosionTimer < kBossEndThreshold);
}

// Each step sees what the earlier ones did in this frame. The operations that an archer who is
// down must not perform (steering, firing, the special attack, damage, collecting) test the lives
// themselves, as they stand at that step: a life lost in step 12 already stops step 14.
void runPlayFrame(PlayWorld& world, const PlayImages& images, const Music& music, const SoundEffects& effects,
                  ScreenState& screen) {
    playMusic(world, music);                         // 1
    spawnEnemy(world);                                      // 2
    enterBoss(world);                                       // 3
    world.player.steer();                                   // 4
    moveEnemies(world);                                     // 5
    moveArrows(world.arrows);                               // 6
    moveEnemyShots(world.shots);                            // 7
    moveItem(world.item);                                   // 8
    fireArrow(world.player, world.arrows, effects);         // 9
    fireEnemyShots(world, effects);                         // 10
    triggerSpecial(world, effects);                         // 11
    hitArcherWithEnemies(world, effects);                   // 12
    hitArcherWithShots(world, effects);                     // 13
    collectItem(world, effects);                            // 14
    hitEnemiesWithArrows(world, effects);                   // 15
    // Comes before the sweep in step 20, so an enemy already out of hit points can still leave an
    // item; the sweep's explosions leave none.
    removeEnemies(world);                                   // 16
    removeStrayArrows(world.arrows);                        // 17
    removeStrayShots(world.shots);                          // 18
    removeItem(world.item, world.player);                   // 19
    // Step 11 sets the timer to 60 and step 24 lowers it after this sweep, so one attack sweeps 60
    // frames, the triggering one included.
    specialSweep(world);                                    // 20
    countDownArcherTimers(world.player);                    // 21
    countDownEnemyTimers(world.enemies);                    // 22
    world.frameCounter = saturatingAdd(world.frameCounter, 1);  // 23
    if (world.specialTimer > 0) world.specialTimer -= 1;    // 24
    if (runIsOver(world)) endRun(screen, music);            // 25
    drawPlayFrame(world, images);                           // 26
    PresentFrame();                                         // 27
}
