// The game controllers: SDL's controller subsystem (its own database names and maps the common
// pads), the pads opened as they are plugged in and closed as they go, and their rumble.
#pragma once

#include <SDL.h>

#include <vector>

namespace sdl_layer {

// The pads' part of the input's state.
struct PadsState {
    bool subsystem = false;  // false: no controller subsystem, the game plays without pads
    std::vector<SDL_GameController*> open;
};

// Never fails: without the subsystem there are no pads. The pads already plugged in arrive as
// SDL_CONTROLLERDEVICEADDED events, like the ones plugged in later.
void openPads(PadsState& pads);
void closePads(PadsState& pads);
// SDL_CONTROLLERDEVICEADDED's device index: the pad's instance id, -1 when it does not open.
SDL_JoystickID padPlugged(PadsState& pads, int deviceIndex);
void padUnplugged(PadsState& pads, SDL_JoystickID pad);
// A short pulse on every pad that has a motor.
void rumblePads(const PadsState& pads);

}  // namespace sdl_layer
