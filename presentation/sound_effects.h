// The sound effects of play: one handle per event, all started the same way.
#pragma once

#include <cstdint>

struct SoundEffects {
    std::int32_t bomb = -1;         // special attack released
    std::int32_t tirpaDamage = -1;  // the archer is hurt
    std::int32_t tirpaShot = -1;    // an arrow is fired
    std::int32_t enemyDamage = -1;  // an arrow hits an enemy
    std::int32_t healItem = -1;     // heal item picked up
    std::int32_t powerupItem = -1;  // power item picked up
    std::int32_t enemyShot = -1;    // an enemy fires
};

// Starts an effect once, in the background, from its beginning on the sound's next play buffer;
// layered over its earlier starts, the oldest cut off after three.
void playEffect(std::int32_t sound);
