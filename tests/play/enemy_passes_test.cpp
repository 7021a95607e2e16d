// Removal of enemies at the edges of their region or out of hit points, the single drop per pass,
// and the enemy timers.
#include "enemy_passes.h"
#include "play_fixture.h"

TEST_F(PlayTest, EnemiesAreRemovedOutsideTheirRegionOrWithoutHitPoints) {
    struct Case {
        int x, y, hitPoints;
        bool removed;
    } cases[] = {
        {671, 200, 1, false}, {672, 200, 1, true},  {-32, 200, 1, false}, {-33, 200, 1, true},
        {300, 960, 1, false}, {300, 961, 1, true},  {300, -480, 1, false}, {300, -481, 1, true},
        {300, 200, 0, true},  {300, 200, -2, true},
    };
    world().item.active = 1;  // no drops here
    for (const Case& c : cases) {
        Enemy& e = place(3, EnemyKind::Akuma2, c.x, c.y, c.hitPoints);
        e.vy = -1;
        e.age = 17;
        removeEnemies(world());
        EXPECT_EQ(e.active, c.removed ? 0 : 1) << c.x << "," << c.y << " hp " << c.hitPoints;
        EXPECT_EQ(e.explosionTimer, c.removed ? 30 : 0) << c.x << "," << c.y;
        // A removed enemy keeps everything else: it goes on moving as an explosion.
        EXPECT_EQ(e.kind, EnemyKind::Akuma2);
        EXPECT_EQ(e.x, c.x);
        EXPECT_EQ(e.vy, -1);
        EXPECT_EQ(e.age, 17);
        e.explosionTimer = 0;
    }
}

TEST_F(PlayTest, APassDropsOneItemForTheLowestRemovedSlotAndOnlyWhenNoneIsPresent) {
    place(5, EnemyKind::Akuma1, 300, 200, 0);    // destroyed
    place(2, EnemyKind::Heart, -40, 150);        // left the field, lower slot: takes the drop
    place(6, EnemyKind::Boss, 500, 250, -1);     // destroyed too
    headless::pushRandom({1});
    const std::size_t before = mark();
    removeEnemies(world());
    EXPECT_EQ(drawsSince(before), std::vector<int>{2});
    const DropItem& item = world().item;
    EXPECT_EQ(item.active, 1);
    EXPECT_EQ(item.kind, ItemKind::PowerUp);
    EXPECT_EQ(item.x, -40);
    EXPECT_EQ(item.y, 150);
    EXPECT_EQ(item.vx, -2);
    EXPECT_EQ(item.hitRadius, 8);
    for (int slot : {2, 5, 6}) EXPECT_EQ(world().enemies[static_cast<std::size_t>(slot)].active, 0);

    // With an item already present a removal drops nothing, and nothing is drawn for it.
    place(1, EnemyKind::Ghost, 200, 200, 0);
    const std::size_t later = mark();
    removeEnemies(world());
    EXPECT_TRUE(drawsSince(later).empty());
    EXPECT_EQ(world().enemies[1].active, 0);
    EXPECT_EQ(item.x, -40);
}

TEST_F(PlayTest, EnemyTimersCountDownAndTheBossSlotKeepsGoingBelowZero) {
    EnemyTable& enemies = world().enemies;
    enemies[0].kind = EnemyKind::Boss;
    enemies[0].x = 540;
    enemies[0].explosionTimer = 1;
    enemies[1].kind = EnemyKind::Boss;
    enemies[1].x = 541;  // still sliding in: its age stands still
    enemies[2].kind = EnemyKind::Akuma1;
    enemies[2].explosionTimer = 30;
    enemies[2].fireCooldown = 2;
    enemies[3].explosionTimer = -5;  // kind 0: left as it is
    for (int i = 0; i < 30; ++i) countDownEnemyTimers(enemies);
    EXPECT_EQ(enemies[0].explosionTimer, -29);
    EXPECT_EQ(enemies[0].age, 30);
    EXPECT_EQ(enemies[1].age, 0);
    EXPECT_EQ(enemies[2].explosionTimer, 0);
    EXPECT_EQ(enemies[2].fireCooldown, 0);
    EXPECT_EQ(enemies[2].age, 30);
    EXPECT_EQ(enemies[3].explosionTimer, -5);
}

TEST_F(PlayTest, AnEnemyShotDownExplodesWhereItGoesOn) {
    Enemy& e = place(4, EnemyKind::Akuma1, 300, 200);
    e.vx = -3;
    world().arrows[0] = flying(280, 200);  // touches after this frame's move of the enemy
    play(1, 100, 400);
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.explosionTimer, 29);
    EXPECT_EQ(e.x, 297);
    play(29, 100, 400);
    EXPECT_EQ(e.explosionTimer, 0);
    EXPECT_EQ(e.x, 297 - 29 * 3);
}
