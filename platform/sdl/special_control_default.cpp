// Outside a browser there is no on-screen button.
#include "special_control.h"

namespace sdl_layer {

SpecialControl readSpecialControl() { return {}; }

}  // namespace sdl_layer
