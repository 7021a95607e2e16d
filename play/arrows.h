// The archer's arrows: firing on the left button, flight to the right, removal at the edges.
#pragma once

#include "projectile.h"

struct Player;
struct SoundEffects;

inline constexpr std::int32_t kArrowSpeed = 10;
inline constexpr std::int32_t kArrowRise = 5;            // arrows leave a little above the archer's centre
inline constexpr std::int32_t kArrowFireInterval = 10;   // frames between arrows while the button is held

void resetArrows(ArrowPool& arrows);
// One frame of flight for every arrow in the air; empty slots are left as they are.
void moveArrows(ArrowPool& arrows);
// Fires into the highest free slot while the left button is held and the cooldown has run out.
void fireArrow(Player& player, ArrowPool& arrows, const SoundEffects& effects);
void removeStrayArrows(ArrowPool& arrows);
