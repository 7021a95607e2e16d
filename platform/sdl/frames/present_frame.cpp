// PresentFrame: the back buffer shown letterboxed in the window, on the pacer's schedule, and the
// frame figures our benchmarks ask for with TIRPA_FRAME_STATS.
#include <cstdio>

#include "frames.h"
#include "platform.h"
#include "video/present.h"

using namespace sdl_layer;

// The frame goes to the display as soon as it is drawn (the input it shows is as fresh as can be),
// then the game is held until the frame's deadline: PresentFrame returns on the schedule. In a web
// page the browser shows the frame once the tick that drew it ends, and the ticks keep the
// schedule (frame_loop.h): nothing waits here.
int PresentFrame() {
    FramesState* frames = runningFrames();
    if (frames == nullptr) return -1;
    FramesState& f = *frames;
    showBackBuffer();
    if (f.stats && !f.presentedAny)
        std::fprintf(stderr, "tirpa-stats first-frame-realtime-ns %lld\n", static_cast<long long>(realTimeNs()));
    f.presentedAny = true;
    if (pageDrivesFrames()) {
        if (f.stats) f.stats->recordPresent(f.clock.pacer.released());
        return 0;
    }
    const std::int64_t released = f.clock.pacer.waitForNextFrame();
    if (f.stats) f.stats->recordPresent(released);
    if (f.clock.pacer.slept() && workBetweenFrames()) resynchronise(f);
    return 0;
}
