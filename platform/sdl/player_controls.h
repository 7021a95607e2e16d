// The player's own keys: F11 or Alt+Enter for fullscreen and Esc to leave it, P or Pause to pause,
// M to mute. They act on the window and the sound only: the game never sees a key, and a game
// paused by the player simply gets no frame until it is resumed.
#pragma once

#include <SDL.h>

namespace sdl_layer {

// From the command line, before the game starts the platform.
void setPlayerStartOptions(bool fullscreen, bool muted);

enum class PlayerAction { Ignore, ToggleFullscreen, LeaveFullscreen, TogglePause, ToggleMute };

// What a key press asks for. Esc only means something in fullscreen; held keys repeat nothing.
PlayerAction playerActionFor(SDL_Keycode key, Uint16 modifiers, bool fullscreen);

// For the other files of the layer.
bool startsFullscreen();
void startPlayerControls();  // once the sound is open: the start's mute, no pause
void handlePlayerKey(const SDL_KeyboardEvent& key);
bool pausedByPlayer();
bool mutedByPlayer();
// Shows the last frame dimmed with a small "PAUSE" sign over it; the back buffer stays untouched.
void showPausedFrame();

}  // namespace sdl_layer
