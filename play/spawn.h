// The run's schedule: an enemy of a random kind every 60 frames for the stage, then the boss.
#pragma once

#include <cstdint>

#include "enemy.h"
#include "screen_geometry.h"

struct PlayWorld;

inline constexpr std::int32_t kStageLength = 7300;
inline constexpr std::int32_t kSpawnInterval = 60;
inline constexpr std::int32_t kEntryX = kScreenWidth + 32;  // just beyond the right edge
inline constexpr std::int32_t kSpawnTop = 31;
inline constexpr std::int32_t kSpawnHeightRange = 401;  // heights kSpawnTop to kSpawnTop + 401
inline constexpr std::int32_t kEnemySpeed = 3;
inline constexpr std::int32_t kEnemyRadius = 16;
inline constexpr std::int32_t kEnemyHitPoints = 1;
inline constexpr std::int32_t kAkuma3SwingSpeed = 32;
inline constexpr std::int32_t kHeartSwingSpeed = 16;
inline constexpr std::int32_t kBossEntryY = 240;
inline constexpr std::int32_t kBossRadius = 50;
inline constexpr std::int32_t kBossHitPoints = 500;

EnemySpawn makeEnemySpawn(EnemyKind kind, std::int32_t y, std::int32_t vx, std::int32_t vy, std::int32_t hitRadius,
                          std::int32_t hitPoints);
// At every multiple of 60 below 7300: a random enemy into the highest slot that is neither live
// nor exploding. With no such slot nothing is drawn and nothing is placed.
void spawnEnemy(PlayWorld& world);
// From 7300 on, the boss enters slot 0 once, as soon as no enemy is live.
void enterBoss(PlayWorld& world);
