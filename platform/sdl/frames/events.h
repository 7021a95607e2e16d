// The window's events: each goes to the part it is for (the hands, the player's keys, the window's
// focus and size).
#pragma once

#include <SDL.h>

namespace sdl_layer {

void handleEvent(const SDL_Event& event);
// Handles every event in the queue; true when there was one.
bool pumpEvents();

}  // namespace sdl_layer
