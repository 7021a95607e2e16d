// RunFrames: a plain loop, held to the schedule by PresentFrame and through a pause by
// ProcessMessages.
#include "platform.h"

void RunFrames(FrameStep step, FramesEnd end, void* context) {
    while (step(context)) {
    }
    end(context);
}
