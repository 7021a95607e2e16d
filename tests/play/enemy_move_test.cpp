// The movement rules of the enemy kinds and the boss's entry and tracking.
#include "spawn.h"
#include "play_fixture.h"

namespace {

Enemy placed(EnemyKind kind, std::int32_t y, std::int32_t vy) {
    Enemy e;
    e.initFromSpawn(makeEnemySpawn(kind, y, -3, vy, 16, 1));
    return e;
}

// The offsets from the start line after each of the first `steps` moves.
std::vector<int> swingOffsets(EnemyKind kind, std::int32_t vy, int steps) {
    Enemy e = placed(kind, 200, vy);
    const Player archer;
    std::vector<int> out;
    for (int i = 0; i < steps; ++i) {
        e.move(archer);
        out.push_back(e.y - 200);
        EXPECT_EQ(e.x, 672 - 3 * (i + 1));
    }
    return out;
}

}  // namespace

TEST(EnemyMove, Akuma3AndHeartSwingAboutTheLineTheyEnteredOn) {
    const auto akuma3 = swingOffsets(EnemyKind::Akuma3, 32, 34);
    EXPECT_EQ(std::vector<int>(akuma3.begin(), akuma3.begin() + 14),
              (std::vector<int>{32, 61, 87, 110, 130, 147, 161, 172, 180, 185, 187, 186, 182, 175}));
    for (int i = 0; i < 22; ++i) EXPECT_GE(akuma3[static_cast<std::size_t>(i)], 0) << "step " << i + 1;
    EXPECT_EQ(akuma3[22], -23);
    EXPECT_EQ(*std::min_element(akuma3.begin(), akuma3.end()), -199);
    EXPECT_EQ(akuma3[33], -199);

    EXPECT_EQ(swingOffsets(EnemyKind::Heart, 16, 12), (std::vector<int>{16, 29, 39, 46, 50, 51, 49, 44, 36, 25, 11, -6}));
    // Exactly on its line the pull is downwards.
    EXPECT_EQ(swingOffsets(EnemyKind::Heart, 0, 6), (std::vector<int>{0, 3, 3, 0, 0, 3}));
}

TEST(EnemyMove, StraightFlyersKeepTheirLineAndAnEmptySlotStaysPut) {
    const Player archer;
    struct Case {
        EnemyKind kind;
        std::int32_t vy, x5, y5;
    } cases[] = {{EnemyKind::Akuma1, 0, 657, 200},
                 {EnemyKind::Akuma2, -1, 657, 195},
                 {EnemyKind::Akuma2, 1, 657, 205},
                 {EnemyKind::None, 0, -64, -64}};
    for (const Case& c : cases) {
        Enemy e = placed(c.kind, 200, c.vy);
        if (c.kind == EnemyKind::None) e.reset();
        for (int i = 0; i < 5; ++i) e.move(archer);
        EXPECT_EQ(e.x, c.x5) << "kind " << c.kind;
        EXPECT_EQ(e.y, c.y5) << "kind " << c.kind;
    }
}

TEST(EnemyMove, AGhostMovesFirstAndSteersAfter) {
    Player archer;
    archer.x = 300;
    archer.y = 100;
    // Below the archer and right of it: 0 pixels vertically, then 3 down, only then upwards.
    Enemy ghost = placed(EnemyKind::Ghost, 200, 0);
    std::vector<int> xs, ys;
    for (int i = 0; i < 5; ++i) {
        ghost.move(archer);
        xs.push_back(ghost.x);
        ys.push_back(ghost.y);
    }
    EXPECT_EQ(ys, (std::vector<int>{200, 203, 200, 197, 194}));
    EXPECT_EQ(xs, (std::vector<int>{669, 666, 663, 660, 657}));

    // Level with the archer on an axis, the speed is kept and the ghost passes it.
    ghost.x = 303;
    ghost.vx = -3;
    ghost.y = 100;
    ghost.vy = 0;
    ghost.move(archer);
    EXPECT_EQ(ghost.x, 300);
    EXPECT_EQ(ghost.vx, -3);
    ghost.move(archer);
    EXPECT_EQ(ghost.x, 297);
    EXPECT_EQ(ghost.vx, 3);
    EXPECT_EQ(ghost.y, 100);
    EXPECT_EQ(ghost.vy, 0);
}

TEST_F(PlayTest, TheBossSlidesInFor132FramesWithItsAgeHeldThenTracksTheArcher) {
    world().frameCounter = 7300;
    const Enemy& boss = world().enemies[0];
    std::vector<int> xs;
    for (int frame = 1; frame <= 132; ++frame) {
        play(1, 100, 100);
        xs.push_back(boss.x);
        if (frame < 132) {
            EXPECT_EQ(boss.age, 0) << "frame " << frame;
        }
        EXPECT_EQ(boss.y, 240);
    }
    EXPECT_EQ(xs.front(), 671);  // moved in its entry frame: the right-hand bound never removes it
    EXPECT_EQ(xs.back(), 540);
    EXPECT_EQ(boss.age, 1);
    std::vector<int> ys;
    for (int frame = 0; frame < 4; ++frame) {
        play(1, 100, 100);
        ys.push_back(boss.y);
        EXPECT_EQ(boss.x, 540);
    }
    // It arrives with no vertical speed, so its first step is down even with the archer above.
    EXPECT_EQ(ys, (std::vector<int>{246, 240, 234, 228}));

    // Level with the archer it keeps its speed: overshoot by up to 6 and turn.
    Enemy& tracking = world().enemies[0];
    tracking.y = 100;
    tracking.vy = -6;
    Player archer;
    archer.y = 100;
    tracking.move(archer);
    EXPECT_EQ(tracking.y, 94);
    tracking.move(archer);
    EXPECT_EQ(tracking.y, 100);
}
