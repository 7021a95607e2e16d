// The player's own keys and pad buttons: F11 or Alt+Enter for fullscreen and Esc to leave it, P,
// Pause or a pad's Start to pause and resume, M to mute. Only the window and the sound obey them
// (frames/player_controls.h): the game never sees a key, and a pad's Start is no button of the
// game's mouse.
#pragma once

#include <SDL.h>

#include "shared_pieces.h"

namespace sdl_layer {

enum class PlayerAction { Ignore, ToggleFullscreen, LeaveFullscreen, TogglePause, ToggleMute };

// What a key press asks for. Esc only means something in fullscreen.
PlayerAction playerActionFor(SDL_Keycode key, Uint16 modifiers, bool fullscreen);
// What a pad's button press asks for.
PlayerAction playerActionFor(PadButton button);
// What an event asks for: a key pressed (a held key asks once) or a pad's button pressed.
PlayerAction playerActionOf(const SDL_Event& event, bool fullscreen);

}  // namespace sdl_layer
