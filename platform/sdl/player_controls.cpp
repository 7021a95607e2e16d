#include "player_controls.h"

#include <algorithm>
#include <array>

#include "platform.h"
#include "pointer_position.h"
#include "screen_mapping.h"
#include "sdl_state.h"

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

bool fullscreenNow(const WindowState& window) {
    return (SDL_GetWindowFlags(window.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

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

}  // namespace

void setPlayerStartOptions(bool fullscreen, bool muted) { lastingState().start = {fullscreen, muted}; }

bool startsFullscreen() { return lastingState().start.fullscreen; }

PlayerAction playerActionFor(SDL_Keycode key, Uint16 modifiers, bool fullscreen) {
    switch (key) {
        case SDLK_F11: return PlayerAction::ToggleFullscreen;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return (modifiers & KMOD_ALT) ? PlayerAction::ToggleFullscreen : PlayerAction::Ignore;
        case SDLK_ESCAPE: return fullscreen ? PlayerAction::LeaveFullscreen : PlayerAction::Ignore;
        case SDLK_p:
        case SDLK_PAUSE: return PlayerAction::TogglePause;
        case SDLK_m: return PlayerAction::ToggleMute;
        default: return PlayerAction::Ignore;
    }
}

void startPlayerControls(SdlState& state) {
    state.controls.muted = lastingState().start.muted;
    muteSound(state.sound, state.controls.muted);
}

namespace {

// The switch moves the picture under the pointer, and SDL then puts the pointer back where it was
// in the window, over another point of the picture. The pointer goes back over the point it was
// on, so the archer stays where the player had it: as soon as the window has its new size and
// place, which a window manager may give it after SDL has stopped waiting for them.
constexpr Uint32 kSwitchSettleMs = 3000;  // a window change later than this is not the switch's

void keepPointer(SdlState& state) {
    const PlayerControlsState& c = state.controls;
    if (!c.pointerToKeep) return;
    const WindowPoint to = surfaceToWindow(*c.pointerToKeep, windowGeometry(state.window));
    SDL_WarpMouseInWindow(state.window.window, to.x, to.y);
}

void switchWindowMode(SdlState& state, int windowed) {
    PlayerControlsState& c = state.controls;
    c.pointerToKeep.reset();
    if (SDL_GetMouseFocus() == state.window.window) c.pointerToKeep = pointerOnSurface(state.window);
    c.switchedAt = SDL_GetTicks();
    int before[2] = {0, 0};
    int after[2] = {0, 0};
    SDL_GetWindowSize(state.window.window, &before[0], &before[1]);
    ChangeWindowMode(windowed);
    SDL_GetWindowSize(state.window.window, &after[0], &after[1]);
    if (after[0] != before[0] || after[1] != before[1]) keepPointer(state);  // else: when it changes
}

}  // namespace

// A manager may pass through sizes and places on the way: every change soon after the switch counts.
void handleWindowChanged(SdlState& state) {
    PlayerControlsState& c = state.controls;
    if (c.pointerToKeep && SDL_GetTicks() - c.switchedAt > kSwitchSettleMs) c.pointerToKeep.reset();
    keepPointer(state);
}

void handlePlayerKey(SdlState& state, const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) return;  // a held key asks once
    PlayerControlsState& c = state.controls;
    switch (playerActionFor(key.keysym.sym, key.keysym.mod, fullscreenNow(state.window))) {
        case PlayerAction::ToggleFullscreen: switchWindowMode(state, fullscreenNow(state.window) ? 1 : 0); break;
        case PlayerAction::LeaveFullscreen: switchWindowMode(state, 1); break;
        case PlayerAction::TogglePause: togglePlayerPause(state); break;
        case PlayerAction::ToggleMute:
            c.muted = !c.muted;
            muteSound(state.sound, c.muted);
            break;
        case PlayerAction::Ignore: break;
    }
}

void togglePlayerPause(SdlState& state) { state.controls.paused = !state.controls.paused; }

void showPausedFrame(const WindowState& v) {
    composeWindow(v);
    int w = 0;
    int h = 0;
    windowPixels(v, w, h);
    const Viewport place = letterboxViewport(w, h);
    SDL_SetRenderDrawBlendMode(v.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, kDimAlpha);
    const SDL_Rect picture{place.x, place.y, place.w, place.h};
    SDL_RenderFillRect(v.renderer, &picture);
    SDL_SetRenderDrawBlendMode(v.renderer, SDL_BLENDMODE_NONE);
    drawPauseSign(v.renderer, place);
    SDL_RenderPresent(v.renderer);
    SDL_SetRenderTarget(v.renderer, v.backBuffer);
}

}  // namespace sdl_layer
