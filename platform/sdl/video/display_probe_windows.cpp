// The display on Windows: Direct3D is the graphics card's own, so the accelerated renderer is
// always worth asking for, and the drivers take no settings from our environment.
#include "display_probe.h"

namespace sdl_layer {

bool displayNamed() { return true; }

void prepareGraphicsDrivers() {}

bool acceleratedRendererWorthTrying(SDL_Window*) { return true; }

}  // namespace sdl_layer
