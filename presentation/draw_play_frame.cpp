#include "draw_play_frame.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "hud.h"
#include "platform.h"
#include "play_images.h"
#include "play_world.h"
#include "screen_geometry.h"

namespace {

constexpr int kBackgroundWidth = kScreenWidth;  // the picture is laid twice side by side to fill the scroll

// Both explosions run through cells 1 to 5 of their strip, five frames a cell, the last one held.
constexpr int kExplosionCellFrames = 5;
constexpr int kLastExplosionCell = 5;
// The archer's explosion plays over the first 30 frames of its death delay, then it is gone.
constexpr int kArcherGoneFrom = 90;

constexpr int kEnemyFrameLength = 20;  // two pictures, alternating
constexpr int kBossFrameLength = 7;    // three pictures in turn, counted from age 7
constexpr int kBossCycle = 21;
constexpr int kBossDrawOffsetX = 50;  // the boss picture sits left of its hit centre

// Blinking and flashing: two frames on, two off.
constexpr int kBlinkPeriod = 4;

constexpr int kArrowImage = 0;  // the arrow's entry in the projectile table

// An index outside a table gives the invalid handle, which draws nothing.
template <std::size_t N>
int pick(const std::array<std::int32_t, N>& table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)]
                                                            : kInvalidHandle;
}

void drawSprite(int x, int y, int image) { DrawImageCentred(x, y, 1.0, 0.0, image, 1, 0); }

void drawBackground(std::int32_t& scroll, int image) {
    DrawImage(scroll, 0, image, 1);
    DrawImage(scroll + kBackgroundWidth, 0, image, 1);
    scroll -= 1;
    if (scroll <= -kBackgroundWidth) scroll = 0;
}

int explosionCell(int framesGone) {
    return std::clamp(framesGone / kExplosionCellFrames + 1, 0, kLastExplosionCell);
}

void drawArcher(const Player& p, const PlayImages& images) {
    int image = images.archer;
    if (p.lives <= 0 && p.deathDelay > 0) {
        if (p.deathDelay <= kArcherGoneFrom) return;
        image = pick(images.archerExplosion, explosionCell(kDeathDelay - p.deathDelay));
    }
    const int phase = p.invincibleTimer % kBlinkPeriod;
    if (phase == 0 || phase == 1) drawSprite(p.x, p.y, image);
}

int bossFrame(int age) {
    if (age == 0) return 0;  // still entering
    return (age - kBossFrameLength) % kBossCycle / kBossFrameLength;
}

void drawEnemy(const Enemy& e, const PlayImages& images) {
    const bool boss = e.kind == EnemyKind::Boss;
    const int x = boss ? e.x - kBossDrawOffsetX : e.x;
    if (isLive(e) && boss) {
        drawSprite(x, e.y, pick(images.boss, bossFrame(e.age)));
    } else if (isLive(e) && e.kind >= EnemyKind::Akuma1 && e.kind <= EnemyKind::Ghost) {
        const auto& frames = images.enemies[static_cast<std::size_t>(e.kind)];
        drawSprite(x, e.y, pick(frames, e.age / kEnemyFrameLength % 2));
    } else if (!isLive(e) && e.explosionTimer > 0) {
        drawSprite(x, e.y, pick(images.enemyExplosion, explosionCell(kExplosionFrames - e.explosionTimer)));
    }
}

}  // namespace

void drawPlayFrame(PlayWorld& world, const PlayImages& images) {
    ClearScreen();
    drawBackground(world.backgroundScroll, images.background);

    // Everything below only reads the world.
    const PlayWorld& w = world;
    drawArcher(w.player, images);
    for (const Enemy& e : w.enemies) drawEnemy(e, images);
    for (const Arrow& a : w.arrows)
        if (isLive(a)) drawSprite(a.x, a.y, images.projectiles[kArrowImage]);
    for (const EnemyShot& s : w.shots)
        if (isLive(s)) drawSprite(s.x, s.y, pick(images.projectiles, s.kind));
    if (isLive(w.item)) drawSprite(w.item.x, w.item.y, pick(images.items, static_cast<int>(w.item.kind)));

    // The special attack's flash hides the field but not the head-up display.
    const int flashPhase = w.specialTimer % kBlinkPeriod;
    if (flashPhase == 2 || flashPhase == 3)
        DrawRectShape(0, 0, kScreenWidth, kScreenHeight, MakeColour(255, 255, 255), 1);

    drawHud(w.player, images);
}
