// Everything a run of play uses, owned by the shell for the whole program run.
#pragma once

#include <cstdint>

#include "play/drop_item.h"
#include "play/enemy.h"
#include "play/player.h"
#include "play/projectile.h"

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

// Starts a run; keeps every enemy slot's explosionTimer.
void resetPlayWorld(PlayWorld& world);
