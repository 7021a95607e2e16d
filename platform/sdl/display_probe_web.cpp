#include "platform/sdl/display_probe.h"

namespace sdl_layer {

// The page is the display: the canvas is always there.
bool displayNamed() { return true; }

// SDL's software renderer: a 640 x 480 frame costs one putImageData, steady on every machine,
// where WebGL without a GPU (SwiftShader) stalls for tens of milliseconds now and then.
bool displayLacksDirectRendering(SDL_Window*) { return true; }

// The canvas keeps the surface's 640 x 480 pixels: the page's style scales it crisply and
// letterboxes it, so SDL never resizes the canvas nor scales a frame on the CPU.
Uint32 windowStyle() { return 0; }

}  // namespace sdl_layer
