// What each kind fires, the fire pass over the shot pool, and the flight and removal of shots.
#include "enemy_fire.h"
#include "play_fixture.h"

TEST_F(PlayTest, EachKindFiresItsOwnShotAndDrawsOnEveryCall) {
    // A drawn number from 0 to 4 gives a speed of that number less 2: 0 sends the shot up at -2, 4
    // down at 2. A ghost draws vx, then vy, so 2, 2, 2, 2, 0, 3 rejects two pairs and ends at -2,
    // 1. The boss's shot starts 90 to its left: 540 - 90 = 450.
    struct Case {
        EnemyKind kind;
        std::int32_t x, cooldown;
        std::vector<int> script;
        bool released;
        std::int32_t shotX, vx, vy, ax, radius, cooldownAfter;
        std::size_t draws;
    } cases[] = {
        {EnemyKind::Akuma1, 400, 0, {0}, true, 400, -5, -2, 0, 4, 30, 1},
        {EnemyKind::Akuma2, 400, 0, {4}, true, 400, -5, 2, 0, 4, 30, 1},
        {EnemyKind::Akuma3, 400, 0, {3}, true, 400, -5, 1, 0, 4, 30, 1},
        {EnemyKind::Akuma1, 400, 5, {1}, false, 400, -5, -1, 0, 4, 5, 1},
        {EnemyKind::Heart, 400, 0, {2}, false, 400, -5, 0, 0, 4, 0, 1},
        // A ghost draws its pair again while both are 0.
        {EnemyKind::Ghost, 400, 0, {2, 2, 2, 2, 0, 3}, true, 400, -2, 1, 0, 4, 30, 6},
        {EnemyKind::Ghost, 400, 0, {4, 2}, true, 400, 2, 0, 0, 4, 30, 2},
        {EnemyKind::Boss, 540, 0, {1}, true, 450, 8, -1, -1, 20, 10, 1},
        {EnemyKind::Boss, 541, 0, {1}, false, 451, 8, -1, -1, 20, 0, 1},  // still sliding in
        {EnemyKind::Boss, 540, 3, {4}, false, 450, 8, 2, -1, 20, 3, 1},
    };
    for (const Case& c : cases) {
        Enemy e;
        e.active = 1;
        e.kind = c.kind;
        e.x = c.x;
        e.y = 222;
        e.fireCooldown = c.cooldown;
        // Each script is exactly as long as the draws its case expects, so no number is left over
        // for the next case.
        headless::pushRandom(c.script);
        const std::size_t before = mark();
        const EnemyShot shot = e.fire(player());
        const std::string label = "kind " + std::to_string(static_cast<int>(c.kind)) + " at " + std::to_string(c.x);
        // The draw is made even when nothing is released; skipping it during a cooldown would
        // shift the numbers that later draws get.
        EXPECT_EQ(drawsSince(before).size(), c.draws) << label;
        for (int n : drawsSince(before)) EXPECT_EQ(n, 4) << label;
        // A shot held back still has its position, speed and radius filled in, so callers must go
        // by active.
        EXPECT_EQ(shot.active, c.released ? 1 : 0) << label;
        EXPECT_EQ(shot.kind, shotKind(c.kind)) << label;
        EXPECT_EQ(shot.x, c.shotX) << label;
        EXPECT_EQ(shot.y, 222) << label;
        EXPECT_EQ(shot.vx, c.vx) << label;
        EXPECT_EQ(shot.vy, c.vy) << label;
        EXPECT_EQ(shot.ax, c.ax) << label;
        EXPECT_EQ(shot.ay, 0) << label;
        EXPECT_EQ(shot.hitRadius, c.radius) << label;
        EXPECT_EQ(shot.power, 1) << label;
        // Only a release sets the cooldown, to 30 or the boss's 10; a shot held back leaves it as
        // it was.
        EXPECT_EQ(e.fireCooldown, c.cooldownAfter) << label;
    }
}

TEST_F(PlayTest, EnemiesFireIntoTheHighestFreeShotSlotsInSlotOrder) {
    place(1, EnemyKind::Akuma1, 400, 100).fireCooldown = 0;
    place(4, EnemyKind::Ghost, 400, 300).fireCooldown = 0;
    place(6, EnemyKind::Akuma2, 400, 200).fireCooldown = 7;  // not ready: leaves the slot to the next
    world().shots[15] = flying(300, 250, -5);
    world().shots[13] = flying(300, 260, -5);
    // With 15 and 13 taken, the search down from the top gives slot 14 to enemy 1 and slot 12 to
    // enemy 4.
    play(1, 100, 450);
    EXPECT_EQ(world().shots[14].active, 1);
    EXPECT_EQ(world().shots[14].kind, shotKind(EnemyKind::Akuma1));
    EXPECT_EQ(world().shots[12].active, 1);
    EXPECT_EQ(world().shots[12].kind, shotKind(EnemyKind::Ghost));
    EXPECT_EQ(world().shots[11].active, 0);
    EXPECT_EQ(effectsOfLastFrame(), (std::vector<std::string>{kEnemyShotSound, kEnemyShotSound}));
    // Shots move from the next frame on; the ones already flying moved this frame.
    EXPECT_EQ(world().shots[14].x, 400);
    EXPECT_EQ(world().shots[15].x, 295);
}

TEST_F(PlayTest, AFullShotPoolStopsFireWithoutTouchingTheCooldown) {
    for (EnemyShot& s : world().shots) s = flying(300, 450);
    place(2, EnemyKind::Akuma1, 500, 100).fireCooldown = 0;
    place(5, EnemyKind::Akuma3, 500, 200).fireCooldown = 0;
    play(1, 100, 300);
    EXPECT_EQ(world().enemies[2].fireCooldown, 0);
    EXPECT_EQ(world().enemies[5].fireCooldown, 0);
    EXPECT_TRUE(effectsOfLastFrame().empty());
    // Since fire() draws on every call, no draw at all shows that it is not called while the pool
    // is full.
    for (const auto& call : headless::lastFrameCalls()) EXPECT_NE(call.name, "RandomUpTo");

    // A slot freed: the first live enemy in slot order whose cooldown has run out takes it.
    world().shots[9].active = 0;
    play(1, 100, 300);
    EXPECT_EQ(world().shots[9].active, 1);
    EXPECT_EQ(world().shots[9].kind, shotKind(EnemyKind::Akuma1));
    // Firing sets 30 and the same frame counts one off. Enemy 5 found no slot left and stays at 0,
    // ready to fire.
    EXPECT_EQ(world().enemies[2].fireCooldown, 29);
    EXPECT_EQ(world().enemies[5].fireCooldown, 0);
}

TEST_F(PlayTest, TheBossSlashSlowsTurnsAndComesBackFaster) {
    Enemy boss;
    boss.active = 1;
    boss.kind = EnemyKind::Boss;
    boss.x = 540;
    boss.y = 240;
    // A draw of 2 gives a vy of 0, so the shot flies level and can leave only sideways.
    headless::pushRandom({2});
    ShotPool shots;
    shots[0] = boss.fire(player());
    std::vector<int> offsets;
    int leftInFrame = 0;
    for (int frame = 1; frame <= 45 && leftInFrame == 0; ++frame) {
        moveEnemyShots(shots);
        offsets.push_back(shots[0].x - 450);
        removeStrayShots(shots);
        if (shots[0].active == 0) leftInFrame = frame;
    }
    // The acceleration is added before the step, so the first move is 8 - 1 = 7. After n frames
    // the offset is 8n - n(n + 1) / 2, which peaks at 28 in frames 7 and 8 and is back at 0 in
    // frame 15.
    EXPECT_EQ(std::vector<int>(offsets.begin(), offsets.begin() + 18),
              (std::vector<int>{7, 13, 18, 22, 25, 27, 28, 28, 27, 25, 22, 18, 13, 7, 0, -8, -17, -27}));
    // Frame 39 has it at 450 - 468 = -18, still inside; frame 40 at 450 - 500 = -50, past the
    // limit of -32.
    EXPECT_EQ(leftInFrame, 40);

    // Once gone it is not moved any more, however long the fight lasts.
    const EnemyShot gone = shots[0];
    // If an inactive slot were still moved, these calls would take vx from -32 to -1032, and in
    // time the position would overflow.
    for (int i = 0; i < 1000; ++i) moveEnemyShots(shots);
    EXPECT_EQ(shots[0].x, gone.x);
    EXPECT_EQ(shots[0].vx, gone.vx);
}

// The field reaches 32 pixels beyond the 640 x 480 picture, but its far edges differ: x = 672 is
// already out, while y = 512 still stays.
TEST_F(PlayTest, ShotsLeaveOutsideTheField) {
    struct Case {
        int x, y;
        bool stays;
    } cases[] = {{671, 100, true},  {672, 100, false}, {-32, 100, true},  {-33, 100, false},
                 {100, 512, true},  {100, 513, false}, {100, -32, true},  {100, -33, false}};
    for (const Case& c : cases) {
        world().shots[4] = flying(c.x, c.y);
        removeStrayShots(world().shots);
        EXPECT_EQ(world().shots[4].active, c.stays ? 1 : 0) << c.x << "," << c.y;
    }
}
