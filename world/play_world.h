// Everything a run of play uses, owned by the shell for the whole program run.
#pragma once

#include <cstdint>

#include "drop_item.h"
#include "enemy.h"
#include "player.h"
#include "projectile.h"
#include "record_fields.h"

struct PlayWorld {
    Player player;
    EnemyTable enemies;
    ArrowPool arrows;
    ShotPool shots;
    DropItem item;
    std::int32_t specialTimer = 0;
    std::int32_t backgroundScroll = 0;
    std::int32_t frameCounter = 0;
};

// The record tables are visited whole: a visitor that wants their slots walks them itself.
template <typename P, typename Visit>
    requires SameRecord<P, PlayWorld>
constexpr void visitFields(P& w, Visit&& visit) {
    visit("player", w.player);
    visit("enemies", w.enemies);
    visit("arrows", w.arrows);
    visit("shots", w.shots);
    visit("item", w.item);
    visit("specialTimer", w.specialTimer);
    visit("backgroundScroll", w.backgroundScroll);
    visit("frameCounter", w.frameCounter);
}
static_assert(listsEveryField<PlayWorld>());
