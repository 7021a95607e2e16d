// The one item a removed enemy may leave: its drop, drift, collection and removal.
#pragma once

#include <cstdint>

#include "drop_item.h"

struct Enemy;
struct Player;
struct PlayWorld;
struct SoundEffects;

inline constexpr std::int32_t kItemDrift = -2;
inline constexpr std::int32_t kFragmentsPerStock = 3;

// A random kind at the enemy's position, drifting left.
void dropItem(DropItem& item, const Enemy& enemy);
void moveItem(DropItem& item);
// Applies the item's effect when the archer, still up, touches it; the item stays until removeItem.
void collectItem(PlayWorld& world, const SoundEffects& effects);
// Takes the item away outside the field or when it touches the archer, collected or not.
void removeItem(DropItem& item, const Player& player);
