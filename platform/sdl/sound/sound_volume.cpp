/*
 * Maps game volume to mixer volume through a square root.
 */
#include "sound_volume.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace sdl_layer {

int mixerVolume(int gameVolume) {
    const double level = static_cast<double>(std::clamp(gameVolume, 0, kMaxGameVolume)) / kMaxGameVolume;
    // For 64: 0.501 * 128, rounded to 64.
    return static_cast<int>(std::lround(std::sqrt(level) * MIX_MAX_VOLUME));
}

}  // namespace sdl_layer
