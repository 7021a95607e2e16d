// The web page's display: nothing to prepare, and SDL's software renderer.
#include "display_probe.h"

namespace sdl_layer {

void prepareGraphicsDrivers() {}

// A 640 x 480 frame costs one putImageData, steady on every machine, where WebGL without a GPU
// (SwiftShader) stalls for tens of milliseconds now and then.
bool acceleratedRendererWorthTrying(SDL_Window*) { return false; }

}  // namespace sdl_layer
