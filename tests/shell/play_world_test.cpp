// The play world's start values and the reset that starts a run.
#include <gtest/gtest.h>

#include "play_world.h"
#include "play_world_reset.h"

TEST(PlayWorld, StartValues) {
    const PlayWorld w;
    EXPECT_EQ(w.player.lives, 5);
    EXPECT_EQ(w.player.power, 1);
    EXPECT_EQ(w.player.hitRadius, 16);
    // An unused enemy slot waits at -64, -64, outside the 640 by 480 picture, while its explosion
    // timer of 0 means that nothing is shown there.
    for (const Enemy& e : w.enemies) {
        EXPECT_EQ(e.active, 0);
        EXPECT_EQ(e.x, -64);
        EXPECT_EQ(e.y, -64);
        EXPECT_EQ(e.explosionTimer, 0);
    }
    for (const Arrow& a : w.arrows) EXPECT_EQ(a.hitRadius, 4);
    for (const EnemyShot& s : w.shots) EXPECT_EQ(s.hitRadius, 4);
    EXPECT_EQ(w.item.active, 0);
    // Unlike arrows and shots, which start with a radius of 4, the item has none until one is
    // dropped.
    EXPECT_EQ(w.item.hitRadius, 0);
}

TEST(PlayWorld, ResetClearsTheRunButKeepsExplosionTimers) {
    PlayWorld w;
    // Nearly every field is moved away from its start value, so that a field the reset forgets
    // shows up below.
    w.player = Player{.x = 1, .y = 2, .hitRadius = 16, .lives = -1, .power = 4, .specialStock = 3, .fragments = 2,
                      .deathDelay = 50, .fireCooldown = 7, .invincibleTimer = 80};
    for (int i = 0; i < kEnemySlots; ++i) {
        Enemy& e = w.enemies[static_cast<std::size_t>(i)];
        e.active = 1;
        e.kind = EnemyKind::Boss;
        e.x = 500;
        e.hitPoints = 9;
        e.age = 44;
        // Every slot gets its own timer, so mixed-up slots would be noticed. Slot 0 gets a
        // negative one, as a boss's timer runs on below 0, and this must survive as well.
        e.explosionTimer = i == 0 ? -300 : i;
    }
    w.arrows[3].active = 1;
    w.arrows[3].x = 99;
    w.shots[15].active = 1;
    w.shots[15].hitRadius = 20;
    w.item = DropItem{.active = 1, .kind = ItemKind::Fragment, .x = 10, .y = 20, .vx = -2, .hitRadius = 8};
    w.specialTimer = 12;
    w.backgroundScroll = -300;
    w.frameCounter = 7777;

    resetPlayWorld(w);

    // An untouched world supplies the expected lives, so this check follows the default.
    const PlayWorld fresh;
    EXPECT_EQ(w.player.lives, fresh.player.lives);
    EXPECT_EQ(w.player.specialStock, 0);
    EXPECT_EQ(w.player.fragments, 0);
    EXPECT_EQ(w.player.power, 1);
    EXPECT_EQ(w.player.deathDelay, 0);
    for (int i = 0; i < kEnemySlots; ++i) {
        const Enemy& e = w.enemies[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.active, 0);
        EXPECT_EQ(e.kind, EnemyKind::None);
        EXPECT_EQ(e.x, -64);
        EXPECT_EQ(e.hitPoints, 0);
        EXPECT_EQ(e.age, 0);
        // The one enemy field that is carried over, while the rest of the slot goes back to its
        // start values.
        EXPECT_EQ(e.explosionTimer, i == 0 ? -300 : i);
    }
    EXPECT_EQ(w.arrows[3].active, 0);
    // Arrows return to x 0, not to the -64 that enemies use.
    EXPECT_EQ(w.arrows[3].x, 0);
    EXPECT_EQ(w.shots[15].active, 0);
    // The radius was set to 20, so this shows that a slot's size is restored along with its active
    // mark.
    EXPECT_EQ(w.shots[15].hitRadius, 4);
    EXPECT_EQ(w.item.active, 0);
    EXPECT_EQ(w.item.kind, ItemKind::None);
    EXPECT_EQ(w.item.hitRadius, 0);
    EXPECT_EQ(w.specialTimer, 0);
    EXPECT_EQ(w.backgroundScroll, 0);
    EXPECT_EQ(w.frameCounter, 0);
}
