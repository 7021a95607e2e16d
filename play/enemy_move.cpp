// The four movement rules: straight flight, the swing about the entry line, homing and the boss.
#include "enemy.h"
#include "enemy_move.h"
#include "player.h"
#include "saturating.h"

namespace {

// Spent enemies go on moving for the rest of a run, so positions are held at the int32 limits.
void advance(Enemy& e) {
    e.x = saturatingAdd(e.x, e.vx);
    e.y = saturatingAdd(e.y, e.vy);
}

void accelerate(Enemy& e) {
    e.vx = saturatingAdd(e.vx, e.ax);
    e.vy = saturatingAdd(e.vy, e.ay);
}

void flyStraight(Enemy& e) {
    advance(e);
    accelerate(e);
}

// Not a sine wave: the constant pull makes the height differ from swing to swing.
void swing(Enemy& e) {
    accelerate(e);
    e.y = saturatingAdd(e.y, e.vy);
    e.x = saturatingAdd(e.x, e.vx);
    e.ay = e.y > e.startY ? -kSwingPull : kSwingPull;
}

// Turns a speed that leads away from the target round; a standstill starts at +speed whichever
// side the target is on. Level with the target, the speed is kept.
void steerTowards(std::int32_t position, std::int32_t target, std::int32_t& v, std::int32_t speed) {
    if ((position > target && v > 0) || (position < target && v < 0)) v = -v;
    else if (position != target && v == 0) v = speed;
}

// Moves first, steers after: a turn shows in the next frame.
void home(Enemy& e, const Player& p) {
    advance(e);
    steerTowards(e.x, p.x, e.vx, kGhostSpeed);
    steerTowards(e.y, p.y, e.vy, kGhostSpeed);
}

// Slides in to its stand, then steers before it moves, so it turns in the same frame.
void bossMove(Enemy& e, const Player& p) {
    if (e.x > kBossStandX) {
        e.vx = -kBossEntrySpeed;
        e.x += e.vx;
        e.vy = 0;
        return;
    }
    e.vx = 0;
    steerTowards(e.y, p.y, e.vy, kBossTrackSpeed);
    advance(e);
}

}  // namespace

void Enemy::move(const Player& p) {
    switch (kind) {
        case EnemyKind::Akuma1:
        case EnemyKind::Akuma2: flyStraight(*this); break;
        case EnemyKind::Akuma3:
        case EnemyKind::Heart: swing(*this); break;
        case EnemyKind::Ghost: home(*this, p); break;
        case EnemyKind::Boss: bossMove(*this, p); break;
        default: break;
    }
}
