/*
 * Works the pause out afresh from four flags at each question, so clearing one of them ends the
 * pause only when the other three are clear too.
 */
#include "pause.h"

#include "frames.h"
#include "input/input.h"
#include "sound/sound.h"
#include "video/present.h"

namespace sdl_layer {

bool gamePaused() {
    const FramesState* f = runningFrames();
    return f && (f->focusLost || f->minimised || f->controls.paused || f->padLost);
}

void startPause() { pauseSound(true); }

void showPause() {
    const FramesState* f = runningFrames();
    if (f && (f->controls.paused || f->padLost)) showPausedFrame();
}

void endPause() {
    pauseSound(false);
    forgetHandsBetweenFrames();
    if (FramesState* f = runningFrames()) resynchronise(*f);
}

}  // namespace sdl_layer
