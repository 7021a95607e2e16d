// The frame as a whole: its music, the order of its sounds, the end of a run and the guards that
// keep endless runs defined.
#include <limits>

#include "play_fixture.h"
#include "play_frame.h"
#include "projectile_motion.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The music calls of the last frame.
std::vector<std::string> musicCalls() {
    std::vector<std::string> out;
    for (const auto& call : headless::lastFrameCalls())
        if ((call.name == "PlaySound" && call.args[1].number == kPlayLoop) || call.name == "StopSound")
            out.push_back(call.json());
    return out;
}

}  // namespace

TEST_F(PlayTest, TheFirstFrameStartsTheStageMusicWhichBossMusicReplacesAt7300) {
    play(1, 300, 200);
    EXPECT_EQ(musicCalls(), std::vector<std::string>{R"(["PlaySound","sound\\stage.ogg",3,1])"});
    for (const Enemy& e : world().enemies) EXPECT_EQ(e.active, 0);
    EXPECT_EQ(world().frameCounter, 2);
    play(1, 300, 200);
    EXPECT_TRUE(musicCalls().empty());
    // Found silent, it starts again from its beginning.
    headless::finishSound(assets().music.stage);
    play(1, 300, 200);
    EXPECT_EQ(musicCalls(), std::vector<std::string>{R"(["PlaySound","sound\\stage.ogg",3,1])"});

    world().frameCounter = 7299;
    play(1, 300, 200);
    EXPECT_TRUE(musicCalls().empty());
    play(1, 300, 200);
    EXPECT_EQ(musicCalls(), (std::vector<std::string>{R"(["StopSound","sound\\stage.ogg"])",
                                                      R"(["PlaySound","sound\\boss.ogg",3,1])"}));
    play(1, 300, 200);
    EXPECT_TRUE(musicCalls().empty());
}

TEST_F(PlayTest, OneFrameStartsItsSoundsInTheOrderOfItsSteps) {
    player().specialStock = 1;
    place(1, EnemyKind::Heart, 500, 100);
    world().arrows[0] = flying(500, 100);           // hits the Heart while the archer is invincible
    place(2, EnemyKind::Akuma1, 310, 200);                     // body on the archer; the new arrow hits it
    place(4, EnemyKind::Akuma1, 600, 50).fireCooldown = 0;     // releases a shot
    world().item = DropItem{.active = 1, .kind = ItemKind::Heal, .x = 326, .y = 200, .vx = -2, .hitRadius = 8};
    play(1, 300, 200, kMouseLeft | kMouseRight);
    EXPECT_EQ(lastCalls("PlaySound"),
              (std::vector<std::string>{
                  R"(["PlaySound","sound\\stage.ogg",3,1])", R"(["PlaySound","sound\\tirpa_shot.ogg",1,1])",
                  R"(["PlaySound","sound\\shot4.ogg",1,1])", R"(["PlaySound","sound\\bomb.ogg",1,1])",
                  R"(["PlaySound","sound\\tirpa_damage.ogg",1,1])", R"(["PlaySound","sound\\heal_item.ogg",1,1])",
                  R"(["PlaySound","sound\\tirpa_damage.ogg",1,1])", R"(["PlaySound","sound\\enemy_damage.ogg",1,1])",
                  R"(["PlaySound","sound\\enemy_damage.ogg",1,1])"}));
    EXPECT_EQ(player().lives, 5);  // one lost to the body, one healed, none to the Heart
    EXPECT_EQ(player().invincibleTimer, 89);
    // Both shot down while the collected item was still present: neither leaves one.
    EXPECT_EQ(world().item.active, 0);
    EXPECT_EQ(world().enemies[1].explosionTimer, 29);
    EXPECT_EQ(world().enemies[2].explosionTimer, 29);
}

TEST_F(PlayTest, TheRunEnds120FramesAfterTheLastLifeWithTheMusicStopped) {
    player().lives = 1;
    world().shots[5] = flying(300, 200);  // stays on the archer
    blockArrivals();
    play(1, 300, 200);
    EXPECT_EQ(player().lives, 0);
    EXPECT_EQ(player().deathDelay, 119);
    for (int frame = 2; frame <= 119; ++frame) {
        play(1, 100 + frame, 300);
        ASSERT_EQ(game->shell.screen, ScreenState::Play) << "frame " << frame;
    }
    // Down: no more damage, and the pointer no longer moves the archer.
    EXPECT_EQ(player().lives, 0);
    EXPECT_EQ(player().x, 300);
    EXPECT_EQ(player().y, 200);
    play(1, 300, 200);
    EXPECT_EQ(game->shell.screen, ScreenState::Result);
    EXPECT_EQ(musicCalls(), (std::vector<std::string>{R"(["StopSound","sound\\stage.ogg"])",
                                                      R"(["StopSound","sound\\boss.ogg"])"}));
    // The last frame is drawn and presented in full.
    EXPECT_EQ(headless::lastFrameCalls().back().name, "PresentFrame");
}

TEST_F(PlayTest, TheRunEnds270FramesAfterTheBossFallsAndNeverWhileItLives) {
    world().frameCounter = 7400;
    Enemy& boss = place(0, EnemyKind::Boss, 540, 240, 1);
    boss.explosionTimer = -100000;  // a long fight: still alive, so no end
    play(1, 100, 400);
    EXPECT_EQ(game->shell.screen, ScreenState::Play);

    world().arrows[0] = flying(540, 260);  // meets the boss as it comes down towards the archer
    play(1, 100, 400);
    ASSERT_EQ(boss.active, 0);
    EXPECT_EQ(boss.explosionTimer, 29);
    for (int frame = 1; frame < 270; ++frame) {
        play(1, 100, 400);
        ASSERT_EQ(game->shell.screen, ScreenState::Play) << "frame " << frame << " after the fall";
    }
    play(1, 100, 400);
    EXPECT_EQ(game->shell.screen, ScreenState::Result);
    EXPECT_EQ(boss.explosionTimer, -241);
    EXPECT_GT(player().lives, 0);
}

TEST_F(PlayTest, EndlessRunsStopAtTheIntegerLimitsInsteadOfOverflowing) {
    world().frameCounter = kMax - 1;
    Enemy& boss = place(0, EnemyKind::Boss, 540, 300, 500);
    boss.explosionTimer = kMin + 1;  // a live boss never shot: its timer has fallen all the while
    boss.age = kMax - 1;
    // Spent enemies that have drifted for a very long time.
    Enemy& left = world().enemies[1];
    left.kind = EnemyKind::Akuma1;
    left.x = kMin + 2;
    left.y = 100;
    left.vx = -3;
    Enemy& down = world().enemies[2];
    down.kind = EnemyKind::Akuma2;
    down.x = kMin;
    down.y = kMax - 1;
    down.vx = -3;
    down.vy = 1;
    down.age = kMax;
    Enemy& swinging = world().enemies[3];
    swinging.kind = EnemyKind::Akuma3;
    swinging.x = kMin + 1;
    swinging.startY = 200;
    swinging.y = 200;
    swinging.vx = -3;
    // An empty slash slot left accelerating, and an absent item.
    world().shots[2] = flying(kMin + 1, 100, kMin + 4);
    world().shots[2].ax = -1;
    world().shots[2].active = 0;
    world().item = DropItem{.active = 0, .kind = ItemKind::Heal, .x = kMin, .y = 100, .vx = -2, .hitRadius = 8};

    play(3, 100, 300);
    EXPECT_EQ(world().frameCounter, kMax);
    EXPECT_EQ(boss.explosionTimer, kMin);
    EXPECT_EQ(boss.age, kMax);
    EXPECT_EQ(boss.active, 1);
    EXPECT_EQ(game->shell.screen, ScreenState::Play);
    EXPECT_EQ(left.x, kMin);
    EXPECT_EQ(left.y, 100);
    EXPECT_EQ(down.x, kMin);
    EXPECT_EQ(down.y, kMax);
    EXPECT_EQ(down.age, kMax);
    EXPECT_EQ(swinging.x, kMin);
    EXPECT_NE(swinging.y, 200);  // still swinging
    EXPECT_EQ(world().shots[2].x, kMin + 1);
    EXPECT_EQ(world().shots[2].vx, kMin + 4);
    EXPECT_EQ(world().item.x, kMin);

    // In flight, a record at the limit stops there too.
    Projectile p = flying(kMax - 3, kMin + 3, 10, -10);
    moveProjectile(p);
    EXPECT_EQ(p.x, kMax);
    EXPECT_EQ(p.y, kMin);
}
