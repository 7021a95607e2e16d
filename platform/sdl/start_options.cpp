#include "start_options.h"

#include "start_choices.h"

namespace sdl_layer {

namespace {

StartOptions gStart;  // kept from one start to the next

}  // namespace

const StartOptions& startOptions() { return gStart; }
void setStartOptions(const StartOptions& options) { gStart = options; }

}  // namespace sdl_layer

void SetStartChoices(bool fullscreen, bool muted) {
    sdl_layer::StartOptions options = sdl_layer::startOptions();
    options.fullscreen = fullscreen;
    options.muted = muted;
    sdl_layer::setStartOptions(options);
}
