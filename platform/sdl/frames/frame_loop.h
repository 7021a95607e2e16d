// How the SDL layer drives the game's frames (RunFrames). On the desktop a plain loop: PresentFrame
// holds each frame until its deadline and ProcessMessages waits out a pause. In a web page neither
// may wait: the browser's animation frames call pageTick, which runs a game frame only when the
// pacer says one is due and none while the game is paused.
#pragma once

#include "platform.h"

namespace sdl_layer {

struct FrameLoop {
    FrameStep step = nullptr;
    FramesEnd end = nullptr;
    void* context = nullptr;
};

// One animation frame of the page. It handles the window's events; while the game is paused
// (the window without focus or hidden, P or Start, the playing pad unplugged) it pauses the sound,
// shows the paused frame when it has to, and runs no frame. Once the pause is over it does what
// ProcessMessages does after a pause on the desktop: the sound resumed, the hands' presses between
// frames forgotten, the pad's step and the pacer started afresh. Otherwise it does one piece of
// the work left for after the first frame (sound, pictures; the time it takes is not made up),
// and, when the pacer has a frame due, samples the hands and runs loop.step. False once the frames have
// ended: step returned false, or the window was closed; loop.end has run then.
bool pageTick(const FrameLoop& loop);

}  // namespace sdl_layer
