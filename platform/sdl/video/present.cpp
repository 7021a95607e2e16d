#include "present.h"

#include "shared_pieces.h"
#include "window.h"

namespace sdl_layer {

namespace {

void fill(SDL_Renderer* renderer, const DotRect& r) {
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer, &rect);
}

// The sign in the middle of the picture (screen/pause_sign.h).
void drawPauseSign(SDL_Renderer* renderer, const Viewport& place) {
    const PauseSign sign = pauseSign(place);
    SDL_SetRenderDrawColor(renderer, kPauseBoxRed, kPauseBoxGreen, kPauseBoxBlue, SDL_ALPHA_OPAQUE);
    fill(renderer, sign.box);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, SDL_ALPHA_OPAQUE);
    for (int i = 0; i < sign.dotCount; ++i) fill(renderer, sign.dots[static_cast<std::size_t>(i)]);
}

void dim(SDL_Renderer* renderer, const Viewport& place) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, kPauseDimAlpha);
    const SDL_Rect picture{place.x, place.y, place.w, place.h};
    SDL_RenderFillRect(renderer, &picture);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

// The back buffer scaled into the window, with black around it, and shown; paused, dimmed and
// signed on the way. A picture that covers the whole window overwrites every pixel: nothing to
// clear first.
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
