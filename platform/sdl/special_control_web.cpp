// web/index.html keeps Module.tbSpecial = {held, presses}: how many fingers or pointers press the
// button now, and how many presses there were in all, so that a tap between two frames counts.
// Before the page has made it, the button reads as never pressed.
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
