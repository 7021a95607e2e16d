// The player's own keys: F11 or Alt+Enter for fullscreen and Esc to leave it, P or Pause to pause,
// M to mute. They act on the window and the sound only: the game never sees a key, and a game
// paused by the player simply gets no frame until it is resumed.
#pragma once

#include <SDL.h>

namespace sdl_layer {

enum class PlayerAction { Ignore, ToggleFullscreen, LeaveFullscreen, TogglePause, ToggleMute };

// What a key press asks for. Esc only means something in fullscreen.
PlayerAction playerActionFor(SDL_Keycode key, Uint16 modifiers, bool fullscreen);

void handlePlayerKey(const SDL_KeyboardEvent& key);
void togglePlayerPause();  // P, or a pad's Start
// The window has a new size or place: after a switch, the pointer goes back over its picture point.
void handleWindowChanged();

}  // namespace sdl_layer
