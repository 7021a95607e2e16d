// SDL's key and pad-button events as the player's own actions (controls/player_actions.h): only the
// window and the sound obey them (frames/player_controls.h).
#pragma once

#include <SDL.h>

#include "controls/player_actions.h"
#include "shared_pieces.h"

namespace sdl_layer {

// SDL's name of a key as the player's key.
PlayerKey playerKeyOf(SDL_Keycode key);
// What an event asks for: a key pressed (a held key asks once) or a pad's button pressed.
PlayerAction playerActionOf(const SDL_Event& event, bool fullscreen);

}  // namespace sdl_layer
