#include "present.h"

#include <algorithm>
#include <array>

#include "shared_pieces.h"
#include "window.h"

namespace sdl_layer {

namespace {

// "PAUSE" in 5 x 7 dots, one string of rows per letter.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr std::array<const char*, 5> kPauseGlyphs = {
    "11110" "10001" "10001" "11110" "10000" "10000" "10000",  // P
    "01110" "10001" "10001" "11111" "10001" "10001" "10001",  // A
    "10001" "10001" "10001" "10001" "10001" "10001" "01110",  // U
    "01111" "10000" "10000" "01110" "00001" "00001" "11110",  // S
    "11111" "10000" "10000" "11110" "10000" "10000" "11111",  // E
};
constexpr int kSignPadding = 3;     // dots of box around the letters
constexpr int kDotsPerSurfacePixel = 3;
constexpr Uint8 kDimAlpha = 128;    // the paused frame at half its brightness

void fillDots(SDL_Renderer* renderer, int x, int y, int w, int h, int dot) {
    const SDL_Rect rect{x, y, w * dot, h * dot};
    SDL_RenderFillRect(renderer, &rect);
}

// The sign in the middle of the picture, its dots as large as the picture's scale allows.
void drawPauseSign(SDL_Renderer* renderer, const Viewport& place) {
    const int dot = std::max(1, place.w * kDotsPerSurfacePixel / kSurfaceWidth);
    const int letters = static_cast<int>(kPauseGlyphs.size());
    const int textWidth = letters * (kGlyphWidth + 1) - 1;
    const int boxWidth = textWidth + 2 * kSignPadding;
    const int boxHeight = kGlyphHeight + 2 * kSignPadding;
    const int left = place.x + (place.w - boxWidth * dot) / 2;
    const int top = place.y + (place.h - boxHeight * dot) / 2;
    SDL_SetRenderDrawColor(renderer, 16, 16, 32, SDL_ALPHA_OPAQUE);
    fillDots(renderer, left, top, boxWidth, boxHeight, dot);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, SDL_ALPHA_OPAQUE);
    for (int letter = 0; letter < letters; ++letter)
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int column = 0; column < kGlyphWidth; ++column)
                if (kPauseGlyphs[letter][row * kGlyphWidth + column] == '1')
                    fillDots(renderer, left + (kSignPadding + letter * (kGlyphWidth + 1) + column) * dot,
                             top + (kSignPadding + row) * dot, 1, 1, dot);
}

void dim(SDL_Renderer* renderer, const Viewport& place) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, kDimAlpha);
    const SDL_Rect picture{place.x, place.y, place.w, place.h};
    SDL_RenderFillRect(renderer, &picture);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

// The back buffer scaled into the window, with black around it, and shown; paused, dimmed and
// signed on the way. A picture that covers the whole window (a page's canvas, always) overwrites
// every pixel: nothing to clear first.
void show(bool paused) {
    const WindowState* v = openWindowState();
    if (v == nullptr) return;
    SDL_SetRenderTarget(v->renderer, nullptr);
    int w = 0;
    int h = 0;
    windowPixels(w, h);
    const Viewport place = letterboxViewport(w, h);
    if (place.x != 0 || place.y != 0 || place.w != w || place.h != h) {
        SDL_SetRenderDrawColor(v->renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(v->renderer);
    }
    if (place.w > 0 && place.h > 0) {
        const SDL_Rect target{place.x, place.y, place.w, place.h};
        SDL_RenderCopy(v->renderer, v->backBuffer, nullptr, &target);
    }
    if (paused) {
        dim(v->renderer, place);
        drawPauseSign(v->renderer, place);
    }
    SDL_RenderPresent(v->renderer);
    SDL_SetRenderTarget(v->renderer, v->backBuffer);
}

}  // namespace

void showBackBuffer() { show(false); }

void showPausedFrame() { show(true); }

}  // namespace sdl_layer
