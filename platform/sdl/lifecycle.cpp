// InitPlatform and ShutdownPlatform: the parts opened in order, each with its piece of a fresh
// state, and closed in the reverse order.
#include <memory>
#include <utility>

#include "files/program_folder.h"
#include "platform.h"
#include "sdl_state.h"
#include "start_options.h"
#include "target_system.h"

namespace sdl_layer {

namespace {

std::unique_ptr<SdlState> gRunning;  // the running platform's state

}  // namespace

SdlState* sdlState() { return gRunning.get(); }

}  // namespace sdl_layer

using namespace sdl_layer;

int InitPlatform() {
    if (running()) return 0;
    if constexpr (kFilesBesideProgram) enterProgramFolder();
    auto state = std::make_unique<SdlState>();
    if (startOptions().fullscreen) ChangeWindowMode(0);
    if (!openWindow(state->window)) return -1;
    openPictures(state->pictures, state->window.renderer);
    openText(state->text, state->window.renderer);
    openSound(state->sound);
    muteSound(startOptions().muted);
    openInput(state->input);
    openFrames(state->frames, state->window.createdRealTimeNs);
    gRunning = std::move(state);
    return 0;
}

int ShutdownPlatform() {
    if (!running()) return -1;
    closeFrames();
    closeInput();
    closeSound();
    closeText();
    closePictures();
    closeWindow();
    gRunning.reset();
    SDL_Quit();
    return 0;
}
