// Builds for anything but a browser: no page, so no special-attack button.
#include "special_control.h"

namespace sdl_layer {

SpecialControl readSpecialControl() { return {}; }

}  // namespace sdl_layer
