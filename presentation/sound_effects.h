// The sound effects of play: one handle per event, all started the same way.
#pragma once

#include <cstdint>

#include "platform.h"

struct SoundEffects {
    std::int32_t bomb = kInvalidHandle;         // special attack released
    std::int32_t tirpaDamage = kInvalidHandle;  // the archer is hurt
    std::int32_t tirpaShot = kInvalidHandle;    // an arrow is fired
    std::int32_t enemyDamage = kInvalidHandle;  // an arrow hits an enemy
    std::int32_t healItem = kInvalidHandle;     // heal item picked up
    std::int32_t powerupItem = kInvalidHandle;  // power item picked up
    std::int32_t enemyShot = kInvalidHandle;    // an enemy fires
};

// Starts an effect once, in the background, from its beginning on the sound's next play buffer;
// layered over its earlier starts, the oldest cut off after three.
void playEffect(std::int32_t sound);
