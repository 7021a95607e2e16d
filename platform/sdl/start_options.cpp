#include "start_options.h"

namespace sdl_layer {

namespace {

StartOptions gStart;  // kept from one start to the next

}  // namespace

const StartOptions& startOptions() { return gStart; }
void setStartOptions(const StartOptions& options) { gStart = options; }

}  // namespace sdl_layer
