// The page keeps Module.tbSpecial = {held, presses}: how many fingers or pointers are on its
// special-attack button now, and a running count of presses, so that a tap that begins and ends
// between two frames still shows. Until the page sets it, the button reads as released.
#include "special_control.h"

#include <emscripten.h>

EM_JS(int, pageSpecialHeld, (int* presses), {
    const control = Module.tbSpecial;
    HEAP32[presses >> 2] = control ? control.presses | 0 : 0;
    return control ? control.held | 0 : 0;
});

namespace sdl_layer {

SpecialControl readSpecialControl() {
    SpecialControl control;
    control.held = pageSpecialHeld(&control.presses);
    return control;
}

}  // namespace sdl_layer
