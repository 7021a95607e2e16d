// Enemy fire: what each kind releases, the pass that lets every live enemy fire, and the shots'
// flight and removal. No shot is aimed at the archer.
#pragma once

#include <cstdint>

#include "projectile.h"

struct PlayWorld;
struct SoundEffects;

inline constexpr std::int32_t kShotSpeed = 5;          // Akuma shots fly left at this speed
inline constexpr std::int32_t kShotSpread = 2;         // vertical (and ghost) speeds run -2 to +2
inline constexpr std::int32_t kShotRadius = 4;
inline constexpr std::int32_t kShotPower = 1;
inline constexpr std::int32_t kFireInterval = 30;
inline constexpr std::int32_t kSlashOffsetX = 90;      // the boss's slash starts left of its centre
inline constexpr std::int32_t kSlashSpeed = 8;
inline constexpr std::int32_t kSlashPull = 1;          // slows the slash, then brings it back left
inline constexpr std::int32_t kSlashRadius = 20;
inline constexpr std::int32_t kBossFireInterval = 10;

// Every live enemy, slot 0 to 7, may release one shot into the highest free shot slot.
void fireEnemyShots(PlayWorld& world, const SoundEffects& effects);
// One frame of flight for every shot in the air; empty slots are left as they are.
void moveEnemyShots(ShotPool& shots);
void removeStrayShots(ShotPool& shots);
