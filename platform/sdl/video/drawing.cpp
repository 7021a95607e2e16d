// Colours, clearing and boxes on the back buffer.
#include <algorithm>
#include <cstdint>

#include "platform.h"
#include "shared_pieces.h"
#include "window.h"

namespace {

struct Rgb {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
};

Rgb unpack(Colour colour) {
    return {static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour)};
}

// Box edges limited to just outside the surface, so that far-off corners cannot overflow.
int clampEdge(int value, int size) { return std::clamp(value, -1, size + 1); }

}  // namespace

using namespace sdl_layer;

int SetBackgroundColour(int red, int green, int blue) {
    WindowState* v = openWindowState();
    if (v == nullptr) return -1;
    v->background = MakeColour(red, green, blue);
    return 0;
}

int ClearScreen() {
    const WindowState* v = openWindowState();
    if (v == nullptr) return -1;
    SDL_Renderer* renderer = v->renderer;
    const Rgb background = unpack(v->background);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, SDL_ALPHA_OPAQUE);
    return SDL_RenderClear(renderer) == 0 ? 0 : -1;
}

// The box covers x1 .. x2 - 1 and y1 .. y2 - 1, whichever way round the corners are given.
int DrawRectShape(int x1, int y1, int x2, int y2, Colour colour, int filled) {
    const WindowState* v = openWindowState();
    if (v == nullptr) return -1;
    const int left = clampEdge(std::min(x1, x2), kSurfaceWidth);
    const int right = clampEdge(std::max(x1, x2), kSurfaceWidth);
    const int top = clampEdge(std::min(y1, y2), kSurfaceHeight);
    const int bottom = clampEdge(std::max(y1, y2), kSurfaceHeight);
    if (left == right || top == bottom) return 0;

    SDL_Renderer* renderer = v->renderer;
    const Rgb rgb = unpack(colour);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, rgb.r, rgb.g, rgb.b, SDL_ALPHA_OPAQUE);
    const SDL_Rect box{left, top, right - left, bottom - top};
    const int result = filled ? SDL_RenderFillRect(renderer, &box) : SDL_RenderDrawRect(renderer, &box);
    return result == 0 ? 0 : -1;
}
