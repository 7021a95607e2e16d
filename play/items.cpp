#include "play/items.h"

#include "platform/platform.h"
#include "play/collisions.h"
#include "play/enemy.h"
#include "play/saturating.h"
#include "presentation/sound_effects.h"
#include "shell/play_world.h"

void dropItem(DropItem& item, const Enemy& enemy) {
    item.active = 1;
    item.kind = RandomUpTo(Fragment - Heal) + Heal;
    item.x = enemy.x;
    item.y = enemy.y;
    item.vx = kItemDrift;
    item.hitRadius = kItemRadius;
}

void moveItem(DropItem& item) {
    // A dropped item is written whole, so an absent one need not drift.
    if (item.active != 0) item.x = saturatingAdd(item.x, item.vx);
}

void collectItem(PlayWorld& world, const SoundEffects& effects) {
    Player& player = world.player;
    const DropItem& item = world.item;
    if (isDown(player) || item.active == 0 || !touching(item, player)) return;
    switch (item.kind) {
        case Heal:
            player.lives += 1;
            playEffect(effects.healItem);
            break;
        case PowerUp:
            player.power += 1;
            playEffect(effects.powerupItem);
            break;
        case Fragment:
            // Silent, also when it completes a stock.
            if (player.fragments == kFragmentsPerStock - 1) {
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
