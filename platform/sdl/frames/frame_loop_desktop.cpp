// The frames on the desktop: a plain loop, held to the schedule by PresentFrame.
#include "frame_loop.h"

void RunFrames(FrameStep step, FramesEnd end, void* context) {
    while (step(context)) {
    }
    end(context);
}
