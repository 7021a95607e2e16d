// InitPlatform and ShutdownPlatform: the parts opened in order, each with its piece of a fresh
// state, and closed in the reverse order.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "files/program_folder.h"
#include "platform.h"
#include "sdl_state.h"
#include "start_options.h"

namespace sdl_layer {

namespace {

std::unique_ptr<SdlState> gRunning;  // the running platform's state

// A late file's bytes go to the part that asked for them.
void deliverLateFile(LateKind kind, std::size_t index, std::optional<std::vector<unsigned char>> bytes) {
    if (kind == LateKind::Picture)
        pictureArrived(index, std::move(bytes));
    else
        soundArrived(index, std::move(bytes));
}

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
    openLateFiles(state->late, deliverLateFile);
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
    closeLateFiles();
    closeWindow();
    gRunning.reset();
    SDL_Quit();
    return 0;
}
