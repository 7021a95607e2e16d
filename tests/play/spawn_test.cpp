// The spawn schedule, the spawn slot, the random draws of a spawn and the boss's entry.
#include "spawn.h"
#include "play_fixture.h"

// Each row needs a reset world, or the enemy of an earlier row would still hold slot 7. 7260 is
// 121 * 60 and spawns; 7300 is not a multiple of 60 at all, so it is 7320 = 122 * 60 that shows
// the schedule has ended.
TEST_F(PlayTest, SpawnsComeAtMultiplesOf60BelowTheStageLength) {
    struct Case {
        std::int32_t frameCounter;
        bool spawns;
    } cases[] = {{1, false},   {59, false},  {60, true},    {61, false},
                 {120, true},  {7260, true}, {7300, false}, {7320, false}};
    for (const Case& c : cases) {
        resetPlayWorld(world());
        world().frameCounter = c.frameCounter;
        spawnEnemy(world());
        EXPECT_EQ(world().enemies[7].active, c.spawns ? 1 : 0) << c.frameCounter;
    }
}

// A spent slot is one whose enemy is gone and whose explosion timer is at or below zero. It still
// has its old kind, yet it counts as free, so the fourth row expects slot 5 and not 4.
TEST_F(PlayTest, ASpawnTakesTheHighestSlotThatIsNeitherLiveNorExploding) {
    enum Slot { Free, Live, Exploding, Spent };
    struct Case {
        std::vector<Slot> slots;  // slots 0 to 7
        int expected;             // -1: skipped
    } cases[] = {
        {{Free, Free, Free, Free, Free, Free, Free, Free}, 7},
        {{Free, Free, Free, Free, Free, Free, Free, Live}, 6},
        {{Free, Free, Free, Free, Free, Free, Exploding, Live}, 5},
        {{Free, Free, Free, Free, Free, Spent, Exploding, Live}, 5},
        {{Free, Live, Exploding, Live, Live, Exploding, Live, Live}, 0},
        {{Live, Exploding, Live, Live, Live, Exploding, Exploding, Live}, -1},
    };
    for (const Case& c : cases) {
        resetPlayWorld(world());
        world().frameCounter = 60;
        for (int i = 0; i < kEnemySlots; ++i) {
            Enemy& e = world().enemies[static_cast<std::size_t>(i)];
            const Slot slot = c.slots[static_cast<std::size_t>(i)];
            e.explosionTimer = slot == Exploding ? 12 : slot == Spent ? -3 : 0;
            if (slot == Live) place(i, EnemyKind::Ghost, 300, 100 + 10 * i);
            if (slot == Spent) e.kind = EnemyKind::Akuma1;
        }
        const std::size_t before = mark();
        spawnEnemy(world());
        for (int i = 0; i < kEnemySlots; ++i) {
            const Enemy& e = world().enemies[static_cast<std::size_t>(i)];
            // The live enemies of the table are placed at x 300, so an active one at 672 can only
            // be the new arrival.
            const bool placedHere = e.active == 1 && e.x == 672;
            EXPECT_EQ(placedHere, i == c.expected) << "slot " << i << ", expected " << c.expected;
        }
        // A skipped attempt draws nothing.
        EXPECT_EQ(drawsSince(before).empty(), c.expected < 0);
    }
}

// The first draw, up to 4, picks one of five kinds. Only Akuma2 makes the second, up to 1, where 0
// gives a vertical speed of -1 and 1 gives 1. The last, up to 401, is added to 31: 200 gives y
// 231, and the extremes give 31 and 432. Scripted values are consumed in order, so changing the
// order of the draws changes what each one means.
TEST_F(PlayTest, ASpawnDrawsTheKindThenTheAkuma2SignThenTheHeight) {
    struct Case {
        std::vector<int> script;
        std::vector<int> draws;
        EnemyKind kind;
        std::int32_t y, vy;
    } cases[] = {
        {{0, 200}, {4, 401}, EnemyKind::Akuma1, 231, 0},   {{1, 0, 0}, {4, 1, 401}, EnemyKind::Akuma2, 31, -1},
        {{1, 1, 401}, {4, 1, 401}, EnemyKind::Akuma2, 432, 1}, {{2, 7}, {4, 401}, EnemyKind::Akuma3, 38, 32},
        {{3, 100}, {4, 401}, EnemyKind::Heart, 131, 16},  {{4, 50}, {4, 401}, EnemyKind::Ghost, 81, 0},
    };
    for (const Case& c : cases) {
        resetPlayWorld(world());
        world().frameCounter = 120;
        // A slot whose timer is far below zero is free to use, but the spawn rewrites the other
        // fields and not this one.
        world().enemies[7].explosionTimer = -300;  // kept by the new enemy
        headless::pushRandom(c.script);
        const std::size_t before = mark();
        spawnEnemy(world());
        EXPECT_EQ(drawsSince(before), c.draws) << "kind " << c.kind;
        const Enemy& e = world().enemies[7];
        EXPECT_EQ(e.active, 1);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.x, 672);
        EXPECT_EQ(e.y, c.y);
        EXPECT_EQ(e.startX, 672);
        EXPECT_EQ(e.startY, c.y);
        EXPECT_EQ(e.vx, -3);
        EXPECT_EQ(e.vy, c.vy);
        EXPECT_EQ(e.ax, 0);
        EXPECT_EQ(e.ay, 0);
        EXPECT_EQ(e.hitRadius, 16);
        EXPECT_EQ(e.hitPoints, 1);
        EXPECT_EQ(e.age, 0);
        EXPECT_EQ(e.fireCooldown, 0);
        EXPECT_EQ(e.explosionTimer, -300);
    }
}

// The height draw of 169 gives y 31 + 169 = 200. Within one frame the enemy is spawned at 672,
// moved to 669 and then fires, so its shot starts from the moved position. The zero cooldown of a
// new enemy is what lets it fire at once.
TEST_F(PlayTest, ANewEnemyIsMovedAndFiresInItsEntryFrame) {
    world().frameCounter = 60;
    headless::pushRandom({0, 169, 2});  // Akuma1 at y 200; its first shot flies level
    play(1, 100, 400);
    const Enemy& e = world().enemies[7];
    EXPECT_EQ(e.x, 669);
    EXPECT_EQ(e.fireCooldown, 29);
    const EnemyShot& shot = world().shots[15];
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(shot.x, 669);  // not moved in the frame it is fired
    EXPECT_EQ(shot.vy, 0);
}

TEST_F(PlayTest, TheBossEntersSlotZeroOnceAsSoonAsNoEnemyIsLive) {
    world().frameCounter = 7299;
    enterBoss(world());
    EXPECT_EQ(world().enemies[0].kind, EnemyKind::None);

    world().frameCounter = 7300;
    // One live enemy is enough to hold the boss back, even when the frame count has been reached.
    place(5, EnemyKind::Ghost, 300, 300);
    world().enemies[0].explosionTimer = 12;  // an explosion still playing in slot 0
    world().enemies[3].explosionTimer = 20;
    enterBoss(world());
    EXPECT_EQ(world().enemies[0].kind, EnemyKind::None);

    // Only the live flag is cleared and both explosions are still running, so the entry that
    // follows shows that explosions do not delay the boss, not even one in its own slot.
    world().enemies[5].active = 0;
    // Entry is not tied to frame 7300 itself; it stays open for as long as live enemies hold it
    // up.
    world().frameCounter = 9000;
    enterBoss(world());
    const Enemy& boss = world().enemies[0];
    EXPECT_EQ(boss.active, 1);
    EXPECT_EQ(boss.kind, EnemyKind::Boss);
    EXPECT_EQ(boss.x, 672);
    EXPECT_EQ(boss.y, 240);
    EXPECT_EQ(boss.startX, 672);
    EXPECT_EQ(boss.startY, 240);
    EXPECT_EQ(boss.vx, 0);
    EXPECT_EQ(boss.vy, 0);
    EXPECT_EQ(boss.hitRadius, 50);
    EXPECT_EQ(boss.hitPoints, 500);
    EXPECT_EQ(boss.age, 0);
    EXPECT_EQ(boss.fireCooldown, 0);
    // The boss takes over the timer of the explosion it replaces, as an ordinary spawn does.
    EXPECT_EQ(boss.explosionTimer, 12);

    // Fallen and spent, it never comes back in the same run.
    world().enemies[0].active = 0;
    world().enemies[0].explosionTimer = -100;
    enterBoss(world());
    EXPECT_EQ(world().enemies[0].active, 0);
}

// The enemy moves from -30 to -33, one pixel past the last allowed x of -32, and is removed. The
// boss's entry is decided earlier in the frame than removal, so slot 0 is still empty then and
// fills in the next frame.
TEST_F(PlayTest, TheBossEntersTheFrameAfterTheLastLiveEnemyIsRemoved) {
    world().frameCounter = 7400;
    place(3, EnemyKind::Akuma1, -30, 300).vx = -3;  // leaves the region in this frame
    play(1, 100, 100);
    EXPECT_EQ(world().enemies[3].active, 0);
    EXPECT_EQ(world().enemies[0].kind, EnemyKind::None);
    play(1, 100, 100);
    EXPECT_EQ(world().enemies[0].kind, EnemyKind::Boss);
    // Already one pixel in from 672: the boss is moved in its entry frame like any other arrival.
    EXPECT_EQ(world().enemies[0].x, 671);
}
