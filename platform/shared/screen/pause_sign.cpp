/*
 * Lays out the pause sign as plain rectangles, drawing nothing: it sizes a dot from the picture's
 * width, centres the box, then turns each '1' of the letter bitmaps into a square.
 */
#include "pause_sign.h"

#include <algorithm>

namespace platform_shared {

namespace {

// One string of rows per letter.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// The seven row strings of a letter join into one of 35 characters, so a dot sits at row * 5 +
// column.
constexpr std::array<const char*, 5> kPauseGlyphs = {
    "11110" "10001" "10001" "11110" "10000" "10000" "10000",  // P
    "01110" "10001" "10001" "11111" "10001" "10001" "10001",  // A
    "10001" "10001" "10001" "10001" "10001" "10001" "01110",  // U
    "01111" "10000" "10000" "01110" "00001" "00001" "11110",  // S
    "11111" "10000" "10000" "11110" "10000" "10000" "11111",  // E
};
constexpr int kSignPadding = 3;  // dots of box around the letters
constexpr int kDotsPerSurfacePixel = 3;

}  // namespace

PauseSign pauseSign(const Viewport& place) {
    PauseSign sign;
    // Whole pixels, rounded down: 3 at width 640, 6 at 1280; below 214 the division gives 0, so 1
    // is the least.
    const int dot = std::max(1, place.w * kDotsPerSurfacePixel / kSurfaceWidth);
    const int letters = static_cast<int>(kPauseGlyphs.size());
    // One blank column follows each letter but the last: 5 * 6 - 1 = 29 dots.
    const int textWidth = letters * (kGlyphWidth + 1) - 1;
    const int boxWidth = textWidth + 2 * kSignPadding;
    const int boxHeight = kGlyphHeight + 2 * kSignPadding;
    const int left = place.x + (place.w - boxWidth * dot) / 2;
    const int top = place.y + (place.h - boxHeight * dot) / 2;
    sign.box = {left, top, boxWidth * dot, boxHeight * dot};
    for (int letter = 0; letter < letters; ++letter)
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int column = 0; column < kGlyphWidth; ++column)
                if (kPauseGlyphs[letter][row * kGlyphWidth + column] == '1')
                    sign.dots[static_cast<std::size_t>(sign.dotCount++)] = {
                        left + (kSignPadding + letter * (kGlyphWidth + 1) + column) * dot,
                        top + (kSignPadding + row) * dot, dot, dot};
    return sign;
}

}  // namespace platform_shared
