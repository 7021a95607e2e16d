// The game's volume scale: 0..255, heard as 10 * log10(v / 255) dB, which is an amplitude factor
// of sqrt(v / 255).
#pragma once

namespace sdl_layer {

inline constexpr int kMaxGameVolume = 255;

// The mixer volume (0..MIX_MAX_VOLUME) for a game volume; out-of-range values are clamped.
int mixerVolume(int gameVolume);

}  // namespace sdl_layer
