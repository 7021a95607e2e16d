/*
 * Hands a sound handle to the platform to play once.
 */
#include "sound_effects.h"

#include "platform.h"

void playEffect(std::int32_t sound) { PlaySound(sound, kPlayOnce, 1); }
