#include "window_style.h"

namespace sdl_layer {

// The canvas keeps the surface's 640 x 480 pixels: the page's style scales it crisply and
// letterboxes it, so SDL never resizes the canvas nor scales a frame on the CPU.
Uint32 windowStyle() { return 0; }

}  // namespace sdl_layer
