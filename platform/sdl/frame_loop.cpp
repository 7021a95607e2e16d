#include "frame_loop.h"

#include "sdl_state.h"

namespace sdl_layer {

bool pageDrivesFrames() { return lastingState().pageDrivesFrames; }
void setPageDrivesFrames(bool page) { lastingState().pageDrivesFrames = page; }

bool pageTick(const FrameLoop& loop) {
    SdlState* state = sdlState();
    if (state == nullptr) return false;
    InputState& in = state->input;
    const bool events = pumpEvents(in);
    if (in.quit) {
        loop.end(loop.context);
        return false;
    }
    if (gamePaused(*state)) {
        const bool starting = !in.pausedInPage;
        if (starting) pauseSound(state->sound, true);
        in.pausedInPage = true;
        // Again after every event: the window may have changed size.
        if ((starting || events) && (state->controls.paused || in.padLost)) showPausedFrame(state->window);
        return true;
    }
    if (in.pausedInPage) {
        in.pausedInPage = false;
        resumeAfterPause(*state);
    }
    // The picture the page showed before the game is what the first frame draws over it.
    if (!state->window.presentedAny && firstFrameWaits(state->late)) return true;
    // The frame drawn in an earlier tick is on the screen by now: the browser painted it when
    // that tick ended. The files it did not need may come now.
    if (state->window.presentedAny) {
        startLateFiles(state->late);
        if (workBetweenFrames(*state)) resynchronisePresenting(*state);
    }
    if (!state->clock.pacer.frameDue(state->clock.clock.now())) return true;
    sampleFrameInput(*state);
    if (loop.step(loop.context)) return true;
    loop.end(loop.context);
    return false;
}

}  // namespace sdl_layer
