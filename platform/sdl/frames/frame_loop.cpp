#include "frame_loop.h"

#include "events.h"
#include "files/late_files.h"
#include "frames.h"
#include "input/input.h"
#include "pause.h"

namespace sdl_layer {

bool pageTick(const FrameLoop& loop) {
    FramesState* frames = runningFrames();
    if (frames == nullptr) return false;
    FramesState& f = *frames;
    const bool events = pumpEvents();
    if (f.quit) {
        loop.end(loop.context);
        return false;
    }
    if (gamePaused()) {
        const bool starting = !f.pausedInPage;
        if (starting) startPause();
        f.pausedInPage = true;
        if (starting || events) showPause();
        return true;
    }
    if (f.pausedInPage) {
        f.pausedInPage = false;
        endPause();
    }
    // The picture the page showed before the game is what the first frame draws over it.
    if (!f.presentedAny && firstFrameWaits()) return true;
    // The frame drawn in an earlier tick is on the screen by now: the browser painted it when
    // that tick ended. The files it did not need may come now.
    if (f.presentedAny) {
        startLateFiles();
        if (workBetweenFrames()) resynchronise(f);
    }
    if (!f.clock.pacer.frameDue(f.clock.clock.now())) return true;
    sampleFrameInput();
    if (loop.step(loop.context)) return true;
    loop.end(loop.context);
    return false;
}

}  // namespace sdl_layer
