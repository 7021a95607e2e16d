// Every picture, sound and font the game uses, loaded once at start-up.
#pragma once

#include <cstdint>

#include "music.h"
#include "platform.h"
#include "play_images.h"
#include "sound_effects.h"

struct Assets {
    std::int32_t titleScreen = kInvalidHandle;
    std::int32_t clearScreen = kInvalidHandle;
    std::int32_t failedScreen = kInvalidHandle;
    PlayImages play;
    Music music;
    SoundEffects effects;
    std::int32_t resultFont = kInvalidHandle;
};

// Loads the whole catalogue in its fixed order and sets the volumes. Files that fail to load
// leave -1, which draws and plays nothing.
void loadAssets(Assets& assets);
