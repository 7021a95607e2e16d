// The passes over the whole enemy table that run every play frame.
#pragma once

#include <cstdint>

#include "enemy.h"
#include "screen_geometry.h"

struct PlayWorld;

// An enemy leaves play outside this region or once its hit points are gone. It reaches far above
// and below the screen: flying enemies leave by the left edge.
inline constexpr std::int32_t kEnemyRegionLeft = -32;
inline constexpr std::int32_t kEnemyRegionRight = kScreenWidth + 31;
inline constexpr std::int32_t kEnemyRegionTop = -kScreenHeight;
inline constexpr std::int32_t kEnemyRegionBottom = 2 * kScreenHeight;

// Every slot, live or not: an explosion drifts with the enemy it came from.
void moveEnemies(PlayWorld& world);
// Removes destroyed enemies and those outside their region; the lowest removed slot may leave the
// item, and only while none is present.
void removeEnemies(PlayWorld& world);
// Takes a live or removed enemy off the field: it explodes and leaves no item.
void startExplosion(Enemy& enemy);
void countDownEnemyTimers(EnemyTable& enemies);
