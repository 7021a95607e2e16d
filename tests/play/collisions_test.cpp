// The hit test, damage to the archer with its invincibility, and the arrow hit pass.
#include <limits>

#include "collisions.h"
#include "enemy_passes.h"
#include "play_fixture.h"

TEST(CirclesOverlap, TouchingCountsAndFarAwayRecordsAreExact) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t x1, y1, r1, x2, y2, r2;
        bool touching;
    } cases[] = {
        {100, 100, 4, 120, 100, 16, true},   // exactly 4 + 16 apart
        {100, 100, 4, 121, 100, 16, false},  // one pixel further
        {100, 100, 16, 100, 167, 50, false},
        {100, 100, 16, 100, 166, 50, true},
        {0, 0, 3, 3, 4, 2, true},             // 3-4-5: the corners of the square count
        {0, 0, 3, 4, 4, 2, false},            // within reach on each axis, not on the diagonal
        {0, 0, 16, 15, 15, 16, true},
        {0, 0, 16, 23, 23, 16, false},
        // Spent enemies far beyond the screen: 32-bit squares would overflow here.
        {-2000000000, 240, 16, 300, 240, 16, false},
        {-50000, 60000, 16, 300, 200, 16, false},
        {kMin, kMin, 50, kMax, kMax, 50, false},
        {kMin, kMax, 50, kMin + 60, kMax - 80, 50, true},
        {kMin, 0, 50, kMin + 101, 0, 50, false},
        {kMax, kMax, 8, kMax, kMax, 16, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(circlesOverlap(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2), c.touching)
            << c.x1 << "," << c.y1 << " r" << c.r1 << " / " << c.x2 << "," << c.y2 << " r" << c.r2;
        EXPECT_EQ(circlesOverlap(c.x2, c.y2, c.r2, c.x1, c.y1, c.r1), c.touching);
    }
}

TEST_F(PlayTest, BodiesAndShotsCostOneLifePerFrameThenNinetyFramesOfInvincibility) {
    enum Source { Body, Shot, Both };
    for (Source source : {Body, Shot, Both}) {
        restart();
        // The boss stands level with the archer and so stays on it; the shot is motionless.
        if (source != Shot) place(0, EnemyKind::Boss, 540, 240, 500);
        if (source != Body) world().shots[3] = flying(540, 250);
        blockArrivals();
        std::vector<int> damageFrames;
        for (int frame = 1; frame <= 181; ++frame) {
            play(1, 540, 240);
            const auto effects = effectsOfLastFrame();
            if (!effects.empty()) {
                EXPECT_EQ(effects, std::vector<std::string>{kDamageSound}) << "frame " << frame;
                damageFrames.push_back(frame);
            }
        }
        EXPECT_EQ(damageFrames, (std::vector<int>{1, 91, 181})) << "source " << source;
        EXPECT_EQ(player().lives, 2);
        EXPECT_EQ(player().invincibleTimer, 89);
        if (source != Shot) {
            // The enemy that touches is neither damaged nor removed.
            EXPECT_EQ(world().enemies[0].active, 1);
            EXPECT_EQ(world().enemies[0].hitPoints, 500);
        }
        if (source != Body) {
            EXPECT_EQ(world().shots[3].active, 1);
        }
    }
}

TEST_F(PlayTest, AShotThatHitsFliesOnThroughTheArcher) {
    world().shots[0] = flying(320, 200, -5);
    play(1, 300, 200);
    EXPECT_EQ(player().lives, 4);
    play(20, 300, 200);
    EXPECT_EQ(player().lives, 4);
    EXPECT_EQ(world().shots[0].active, 1);
    EXPECT_EQ(world().shots[0].x, 315 - 20 * 5);
}

TEST_F(PlayTest, AnArrowHitsTheFirstLiveEnemyItTouchesAndIsSpent) {
    place(2, EnemyKind::Akuma1, 200, 100);
    place(3, EnemyKind::Akuma2, 205, 100);                  // touched by the same arrow, but a higher slot
    Enemy& ghost = place(5, EnemyKind::Ghost, 400, 300, 1);
    world().arrows[0] = flying(190, 100);
    world().arrows[1] = flying(420, 300, 0, 0, 3);  // exactly 4 + 16 away
    world().arrows[2] = flying(400, 300);           // a second arrow on the same enemy
    world().arrows[3] = flying(421, 300);           // one pixel too far
    const std::size_t before = mark();
    hitEnemiesWithArrows(world(), assets().effects);
    EXPECT_EQ(world().enemies[2].hitPoints, 0);
    EXPECT_EQ(world().enemies[3].hitPoints, 1);
    EXPECT_EQ(ghost.hitPoints, -3);
    EXPECT_EQ(ghost.active, 1);  // taken off only by the removal that follows
    for (int i : {0, 1, 2}) EXPECT_EQ(world().arrows[static_cast<std::size_t>(i)].active, 0) << "arrow " << i;
    EXPECT_EQ(world().arrows[3].active, 1);
    EXPECT_EQ(effectsSince(before), (std::vector<std::string>{kHitSound, kHitSound, kHitSound}));
    removeEnemies(world());
    EXPECT_EQ(world().enemies[2].active, 0);
    EXPECT_EQ(world().enemies[3].active, 1);
    EXPECT_EQ(ghost.active, 0);
}

TEST_F(PlayTest, ArrowsOutsideTheFieldAreRemovedDuringThePassButMayStillHitTheFirstEnemy) {
    place(0, EnemyKind::Akuma1, 660, 100);
    place(1, EnemyKind::Akuma1, 660, 500);
    world().arrows[0] = flying(672, 500);  // outside: only slot 0 gets a chance at it
    world().arrows[1] = flying(672, 100);  // outside, but touches slot 0
    hitEnemiesWithArrows(world(), assets().effects);
    EXPECT_EQ(world().arrows[0].active, 0);
    EXPECT_EQ(world().enemies[1].hitPoints, 1);
    EXPECT_EQ(world().enemies[0].hitPoints, 0);
}

TEST_F(PlayTest, AnArrowOnAHeartHurtsTheArcherUnlessInvincible) {
    struct Case {
        std::int32_t lives, invincible;
        std::vector<std::string> effects;
        std::int32_t livesAfter, invincibleAfter;
    } cases[] = {
        {5, 0, {kDamageSound, kHitSound}, 4, 90},
        {5, 40, {kDamageSound, kHitSound}, 5, 40},  // both sounds, no cost
        {0, 0, {kHitSound}, -1, 90},                 // down: silent, yet the life is taken
    };
    for (const Case& c : cases) {
        restart();
        player().lives = c.lives;
        player().invincibleTimer = c.invincible;
        place(4, EnemyKind::Heart, 300, 300);
        world().arrows[7] = flying(290, 300);
        const std::size_t before = mark();
        hitEnemiesWithArrows(world(), assets().effects);
        EXPECT_EQ(effectsSince(before), c.effects) << c.lives << " lives, invincible " << c.invincible;
        EXPECT_EQ(player().lives, c.livesAfter);
        EXPECT_EQ(player().invincibleTimer, c.invincibleAfter);
        EXPECT_EQ(world().enemies[4].hitPoints, 0);
    }
}
