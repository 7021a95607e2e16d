// The web page's display: the canvas's 2D context made before SDL asks for it, and SDL's software
// renderer.
#include "display_probe.h"

#include <emscripten.h>

// SDL's software renderer shows each frame with one putImageData, and a canvas asks for its 2D
// context once: later asks get the same context. Asked for here first, the context is one the
// browser keeps in memory (willReadFrequently) rather than on a GPU, where WebKit turns every
// putImageData into a synchronous upload: 10 to 15 ms of its animation frame against under 1 ms
// (tools/bench/web-engines.sh --ways). Chromium and Firefox run as fast either way.
EM_JS(void, makeCanvasContext, (), {
    if (Module.canvas) Module.canvas.getContext("2d", {willReadFrequently: true});
});

namespace sdl_layer {

bool displayNamed() { return true; }

void prepareGraphicsDrivers() { makeCanvasContext(); }

// A 640 x 480 frame costs one putImageData, steady on every machine, where WebGL without a GPU
// (SwiftShader) stalls for tens of milliseconds now and then.
bool acceleratedRendererWorthTrying(SDL_Window*) { return false; }

}  // namespace sdl_layer
