// SDL's events as the hands' records (hands/hand_events.h). Mouse events SDL makes from touches
// are not the mouse's: the fingers come as their own events.
#pragma once

#include <SDL.h>

#include <optional>

#include "pads.h"
#include "shared_pieces.h"

namespace sdl_layer {

// The record of a mouse, finger or pad event; nothing for any other. A pad plugged in is opened
// here, one unplugged closed.
std::optional<HandEvent> handEventOf(const SDL_Event& event, PadsState& pads);

// SDL's controller buttons and axes in the common layout; nothing for those beyond it.
std::optional<PadButton> padButtonOf(SDL_GameControllerButton button);
std::optional<PadAxis> padAxisOf(SDL_GameControllerAxis axis);

}  // namespace sdl_layer
