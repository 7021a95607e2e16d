#include "window_style.h"

#include <cstdlib>

namespace sdl_layer {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool displayNamed() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"); }

// The player sizes the window; the surface is letterboxed into it at the screen's own pixels.
Uint32 windowStyle() { return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI; }

}  // namespace sdl_layer
