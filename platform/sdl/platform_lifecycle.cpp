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

// The layer's one state (sdl_state.h).
struct LayerState {
    LastingState lasting;
    std::unique_ptr<SdlState> running;
};

LayerState gLayer;

}  // namespace

LastingState& lastingState() { return gLayer.lasting; }
SdlState* sdlState() { return gLayer.running.get(); }

}  // namespace sdl_layer

using namespace sdl_layer;

// Calling this while the platform runs succeeds and changes nothing.
int InitPlatform() {
    if (running()) return 0;
#if defined(_WIN32)
    enterProgramFolder();
#endif
    // The state stays local until every part is open. If the window fails, it is destroyed on
    // return, running() is still false and InitPlatform can be called again. Until then sdlState()
    // gives null, so the open functions get their piece as an argument.
    auto state = std::make_unique<SdlState>();
    if (startsFullscreen()) ChangeWindowMode(0);
    if (!openWindow(state->window)) return -1;
    openLateFiles(state->late);
    openImages(state->images, state->window.renderer);
    openText(state->text);
    openSound(state->sound);
    startPlayerControls(*state);
    openPads(state->input.pads);
    startPresenting(state->window);
    // From here sdlState() finds the state.
    gLayer.running = std::move(state);
    return 0;
}

int ShutdownPlatform() {
    if (!running()) return -1;
    SdlState& state = *gLayer.running;
    finishPresenting(state.window);
    closePads(state.input.pads);
    closeSound(state.sound);
    closeText(state.text);
    closeImages(state.images);
    closeWindow(state.window);
    // The reference above dangles after this; gLayer.lasting is kept for the next start.
    gLayer.running.reset();
    SDL_Quit();
    return 0;
}
