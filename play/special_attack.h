// The special attack on the right button: one second that clears every enemy but the
// boss and every enemy shot.
#pragma once

#include <cstdint>

struct PlayWorld;
struct SoundEffects;

inline constexpr std::int32_t kSpecialFrames = 60;

// No fresh click needed: a held button starts the next attack as soon as the last has run out.
void triggerSpecial(PlayWorld& world, const SoundEffects& effects);
// While the attack runs: enemies other than the boss explode without an item, all shots vanish.
void specialSweep(PlayWorld& world);
