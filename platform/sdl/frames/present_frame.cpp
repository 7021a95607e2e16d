// PresentFrame: the back buffer shown letterboxed in the window, on the pacer's schedule, and the
// frame figures our benchmarks ask for with TIRPA_FRAME_STATS.
#include <cstdio>

#include "frames.h"
#include "platform.h"
#include "video/present.h"

using namespace sdl_layer;

// The frame goes to the display as soon as it is drawn (the input it shows is as fresh as can be),
// then the game is held until the frame's deadline: PresentFrame returns on the schedule.
int PresentFrame() {
    FramesState* frames = runningFrames();
    if (frames == nullptr) return -1;
    FramesState& f = *frames;
    showBackBuffer();
    if (f.stats && !f.presentedAny)
        std::fprintf(stderr, "tirpa-stats first-frame-realtime-ns %lld\n", static_cast<long long>(realTimeNs()));
    f.presentedAny = true;
    const std::int64_t released = f.clock.pacer.waitForNextFrame();
    if (f.stats) f.stats->recordPresent(released);
    if (f.clock.pacer.slept() && workBetweenFrames()) resynchronise(f);
    return 0;
}
