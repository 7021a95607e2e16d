#include "player_controls.h"

#include "frames.h"
#include "input/pointer_position.h"
#include "platform.h"
#include "sound/sound.h"
#include "video/window.h"

namespace sdl_layer {

namespace {

// The switch moves the picture under the pointer, and SDL then puts the pointer back where it was
// in the window, over another point of the picture. The pointer goes back over the point it was
// on, so the archer stays where the player had it: as soon as the window has its new size and
// place, which a window manager may give it after SDL has stopped waiting for them.
constexpr Uint32 kSwitchSettleMs = 3000;  // a window change later than this is not the switch's

void keepPointer(const PlayerControlsState& c) {
    if (!c.pointerToKeep) return;
    const WindowPoint to = surfaceToWindow(*c.pointerToKeep, windowGeometry());
    SDL_WarpMouseInWindow(gameWindow(), to.x, to.y);
}

void switchWindowMode(PlayerControlsState& c, int windowed) {
    SDL_Window* window = gameWindow();
    c.pointerToKeep.reset();
    if (SDL_GetMouseFocus() == window) c.pointerToKeep = pointerOnSurface();
    c.switchedAt = SDL_GetTicks();
    int before[2] = {0, 0};
    int after[2] = {0, 0};
    SDL_GetWindowSize(window, &before[0], &before[1]);
    ChangeWindowMode(windowed);
    SDL_GetWindowSize(window, &after[0], &after[1]);
    if (after[0] != before[0] || after[1] != before[1]) keepPointer(c);  // else: when it changes
}

}  // namespace

// A manager may pass through sizes and places on the way: every change soon after the switch counts.
void handleWindowChanged() {
    FramesState* f = runningFrames();
    if (f == nullptr) return;
    PlayerControlsState& c = f->controls;
    if (c.pointerToKeep && SDL_GetTicks() - c.switchedAt > kSwitchSettleMs) c.pointerToKeep.reset();
    keepPointer(c);
}

void doPlayerAction(PlayerAction action) {
    FramesState* f = runningFrames();
    if (f == nullptr) return;
    PlayerControlsState& c = f->controls;
    switch (action) {
        case PlayerAction::ToggleFullscreen: switchWindowMode(c, isFullscreen() ? 1 : 0); break;
        case PlayerAction::LeaveFullscreen: switchWindowMode(c, 1); break;
        case PlayerAction::TogglePause: c.paused = !c.paused; break;
        case PlayerAction::ToggleMute: muteSound(!soundMuted()); break;
        case PlayerAction::Ignore: break;
    }
}

}  // namespace sdl_layer
