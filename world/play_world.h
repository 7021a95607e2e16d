// Everything a run of play uses, owned by the shell for the whole program run.
#pragma once

#include <cstdint>

#include "drop_item.h"
#include "enemy.h"
#include "player.h"
#include "projectile.h"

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
