/*
 * Carries the single drop item from a removed enemy, through its drift, to the archer or out of
 * the field. Collecting leaves the item active, so removeItem has to follow collectItem in the
 * same frame. Otherwise one touch would pay out again in the next frame.
 */
#include "items.h"

#include "platform.h"
#include "collisions.h"
#include "enemy.h"
#include "saturating.h"
#include "sound_effects.h"
#include "play_world.h"
#include "projectile_motion.h"

void dropItem(DropItem& item, const Enemy& enemy) {
    item.active = 1;
    constexpr int first = static_cast<int>(ItemKind::Heal), last = static_cast<int>(ItemKind::Fragment);
    // With Heal 1 and Fragment 3, this draws 0 to 2 and shifts it to 1 to 3.
    item.kind = static_cast<ItemKind>(RandomUpTo(last - first) + first);
    item.x = enemy.x;
    item.y = enemy.y;
    item.vx = kItemDrift;
    item.hitRadius = kItemRadius;
}

void moveItem(DropItem& item) {
    // A dropped item is written whole, so an absent one need not drift.
    if (isLive(item)) item.x = saturatingAdd(item.x, item.vx);
}

void collectItem(PlayWorld& world, const SoundEffects& effects) {
    Player& player = world.player;
    const DropItem& item = world.item;
    if (isDown(player) || !isLive(item) || !touching(item, player)) return;
    switch (item.kind) {
        case ItemKind::Heal:
            player.lives += 1;
            playEffect(effects.healItem);
            break;
        case ItemKind::PowerUp:
            player.power += 1;
            playEffect(effects.powerupItem);
            break;
        case ItemKind::Fragment:
            // Silent, also when it completes a stock.
            if (player.fragments == kFragmentsPerStock - 1) {
                // The third fragment becomes a stock instead of being counted, so fragments goes
                // 0, 1, 2 and back to 0.
                player.specialStock += 1;
                player.fragments = 0;
            } else if (player.fragments < kFragmentsPerStock - 1) {
                player.fragments += 1;
            }
            break;
        default: break;
    }
}

void removeItem(DropItem& item, const Player& player) {
    if (!insideProjectileField(item.x, item.y) || touching(item, player)) item.active = 0;
}
