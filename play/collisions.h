// Every contact in the field and what it costs: enemy bodies and shots against the archer, arrows
// against enemies.
#pragma once

#include <cstdint>

struct PlayWorld;
struct SoundEffects;

inline constexpr std::int32_t kInvincibleFrames = 90;

// Two circles touch when (r1 + r2)² ≥ dx² + dy²; just touching counts. Exact for any positions:
// spent enemies drift far beyond the screen in a long boss fight, where 32-bit squares would
// overflow. Radii are never negative.
bool circlesOverlap(std::int32_t x1, std::int32_t y1, std::int32_t r1, std::int32_t x2, std::int32_t y2,
                    std::int32_t r2);

template <typename A, typename B>
bool touching(const A& a, const B& b) {
    return circlesOverlap(a.x, a.y, a.hitRadius, b.x, b.y, b.hitRadius);
}

// At most one life per frame: the first damage makes the archer invincible.
void hitArcherWithEnemies(PlayWorld& world, const SoundEffects& effects);
// A shot that hits flies on through the archer.
void hitArcherWithShots(PlayWorld& world, const SoundEffects& effects);
// Each arrow hits the first live enemy it touches and is spent; hitting a Heart hurts the archer.
// Arrows outside the field are taken away as the pass goes.
void hitEnemiesWithArrows(PlayWorld& world, const SoundEffects& effects);
