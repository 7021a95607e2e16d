// What the player's own keys and pad buttons ask for (input/player_actions.h), done: the window
// switched to fullscreen or back, the game paused or resumed, the sound muted or unmuted. A game
// paused by the player simply gets no frame until it is resumed.
#pragma once

#include "input/player_actions.h"

namespace sdl_layer {

void doPlayerAction(PlayerAction action);
// The window has a new size or place: after a switch, the pointer goes back over its picture point.
void handleWindowChanged();

}  // namespace sdl_layer
