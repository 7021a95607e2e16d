/*
 * Keeps the list of open controllers in step with plugging and unplugging. A pad arrives as a
 * device index but is known afterwards by its instance id, which stays the same while it is
 * connected. The handles in the list are owned here: each is closed on unplugging or at shutdown.
 */
#include "pads.h"

#include <algorithm>

namespace sdl_layer {

namespace {

constexpr Uint16 kRumbleStrength = 0xC000;  // both motors at three quarters
constexpr Uint32 kRumbleMs = 250;

SDL_JoystickID instanceOf(SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

}  // namespace

void openPads(PadsState& pads) { pads.subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

void closePads(PadsState& pads) {
    // Handles are closed while their subsystem still runs; it is quit only if its start succeeded,
    // since SDL counts starts and quits.
    for (SDL_GameController* pad : pads.open) SDL_GameControllerClose(pad);
    if (pads.subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    pads = PadsState{};
}

SDL_JoystickID padPlugged(PadsState& pads, int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : pads.open)
        if (instanceOf(pad) == id) return id;  // already open (a device reported twice)
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) return -1;
    pads.open.push_back(pad);
    return instanceOf(pad);
}

void padUnplugged(PadsState& pads, SDL_JoystickID pad) {
    const auto gone = std::find_if(pads.open.begin(), pads.open.end(),
                                   [pad](SDL_GameController* p) { return instanceOf(p) == pad; });
    // An id that was never opened, or is already closed, changes nothing.
    if (gone == pads.open.end()) return;
    SDL_GameControllerClose(*gone);
    pads.open.erase(gone);
}

void rumblePads(const PadsState& pads) {
    for (SDL_GameController* pad : pads.open) SDL_GameControllerRumble(pad, kRumbleStrength, kRumbleStrength, kRumbleMs);
}

}  // namespace sdl_layer
