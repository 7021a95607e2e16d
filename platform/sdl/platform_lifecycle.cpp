// InitPlatform and ShutdownPlatform: the services opened in order into a fresh state, and closed
// in the reverse order.
#include <memory>

#include "platform.h"
#if defined(_WIN32)
#include "program_folder.h"
#endif
#include "sdl_state.h"

namespace sdl_layer {

namespace {

std::unique_ptr<SdlState> gState;

}  // namespace

SdlState* sdlState() { return gState.get(); }

}  // namespace sdl_layer

using namespace sdl_layer;

int InitPlatform() {
    if (running()) return 0;
#if defined(_WIN32)
    enterProgramFolder();
#endif
    auto state = std::make_unique<SdlState>();
    if (startsFullscreen()) ChangeWindowMode(0);
    if (!openWindow(state->window)) return -1;
    openImages();
    openText(state->text);
    openSound(state->sound);
    startPlayerControls(*state);
    openPads(state->input.pads);
    startPresenting(state->window);
    gState = std::move(state);
    return 0;
}

int ShutdownPlatform() {
    if (!running()) return -1;
    finishPresenting(gState->window);
    closePads(gState->input.pads);
    closeSound(gState->sound);
    closeText(gState->text);
    closeImages(gState->images);
    closeWindow(gState->window);
    gState.reset();
    SDL_Quit();
    return 0;
}
