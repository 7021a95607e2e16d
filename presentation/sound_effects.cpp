#include "presentation/sound_effects.h"

#include "platform/platform.h"

void playEffect(std::int32_t sound) { PlaySound(sound, kPlayOnce, 1); }
