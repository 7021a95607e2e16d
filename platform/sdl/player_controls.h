// The player's own keys: F11 or Alt+Enter for fullscreen and Esc to leave it, P or Pause to pause,
// M to mute. They act on the window and the sound only: the game never sees a key, and a game
// paused by the player simply gets no frame until it is resumed.
#pragma once

#include <SDL.h>

#include <optional>

#include "screen_mapping.h"

namespace sdl_layer {

struct SdlState;
struct WindowState;

// From the command line, before the game starts the platform; kept from one start to the next.
struct PlayerStartOptions {
    bool fullscreen = false;
    bool muted = false;
};
void setPlayerStartOptions(bool fullscreen, bool muted);
bool startsFullscreen();

// The player controls' part of the platform's state.
struct PlayerControlsState {
    bool paused = false;
    bool muted = false;
    // The picture point the pointer was on when the player last switched fullscreen or back, kept
    // while the window takes its new size and place, and when the switch was asked for (SDL ticks).
    std::optional<SurfacePoint> pointerToKeep;
    Uint32 switchedAt = 0;
};

enum class PlayerAction { Ignore, ToggleFullscreen, LeaveFullscreen, TogglePause, ToggleMute };

// What a key press asks for. Esc only means something in fullscreen.
PlayerAction playerActionFor(SDL_Keycode key, Uint16 modifiers, bool fullscreen);

void startPlayerControls(SdlState& state);  // once the sound is open: the start's mute
void handlePlayerKey(SdlState& state, const SDL_KeyboardEvent& key);
void togglePlayerPause(SdlState& state);  // P, or a pad's Start
// The window has a new size or place: after a switch, the pointer goes back over its picture point.
void handleWindowChanged(SdlState& state);
// Shows the last frame dimmed with a small "PAUSE" sign over it; the back buffer stays untouched.
void showPausedFrame(const WindowState& window);

}  // namespace sdl_layer
