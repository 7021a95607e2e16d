// Without DISPLAY or WAYLAND_DISPLAY, SDL quietly falls back to a video driver that shows nothing
// ("offscreen"), and the game would run unseen. Such a driver is only accepted when asked for.
#pragma once

namespace sdl_layer {

// True when SDL picked an invisible driver that `requested` (the SDL_VIDEODRIVER value: null, one
// name or a comma-separated list) does not name.
bool isUnrequestedInvisibleDriver(const char* driver, const char* requested);

}  // namespace sdl_layer
