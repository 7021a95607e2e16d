// The sign over a paused picture: "PAUSE" in 5 x 7 dots on a dark box in the middle of the
// picture, its dots as large as the picture's scale allows, the picture under it at half its
// brightness. Every platform draws the same dots.
#pragma once

#include <array>

#include "screen_mapping.h"

namespace platform_shared {

inline constexpr int kPauseDimAlpha = 128;  // of 255: the paused picture at half its brightness
inline constexpr int kPauseBoxRed = 16;
inline constexpr int kPauseBoxGreen = 16;
inline constexpr int kPauseBoxBlue = 32;

struct DotRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The sign's box and, for each lit dot, its square, for a picture shown at `place`.
struct PauseSign {
    DotRect box;
    std::array<DotRect, 5 * 5 * 7> dots{};
    int dotCount = 0;
};

PauseSign pauseSign(const Viewport& place);

}  // namespace platform_shared
