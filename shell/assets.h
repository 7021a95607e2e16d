// Every picture, sound and font the game uses, loaded once at start-up.
#pragma once

#include <cstdint>

#include "presentation/play_images.h"
#include "presentation/sound_effects.h"

struct Music {
    std::int32_t titleAndHappyEnd = -1;
    std::int32_t stage = -1;
    std::int32_t boss = -1;
    std::int32_t gameOver = -1;
};

struct Assets {
    std::int32_t titleScreen = -1;
    std::int32_t clearScreen = -1;
    std::int32_t failedScreen = -1;
    PlayImages play;
    Music music;
    SoundEffects effects;
    std::int32_t resultFont = -1;
};

// Loads the whole catalogue in its fixed order and sets the volumes. Files that fail to load
// leave -1, which draws and plays nothing.
void loadAssets(Assets& assets);
