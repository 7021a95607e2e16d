// PresentFrame: the back buffer shown letterboxed in the window, on the pacer's schedule, and the
// frame figures our benchmarks ask for with TIRPA_FRAME_STATS.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/platform.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/system_clock.h"
#include "platform/sdl/video.h"

namespace sdl_layer {

namespace {

constexpr const char* kStatsVariable = "TIRPA_FRAME_STATS";

struct Presenting {
    SystemPacerClock clock;
    FramePacer pacer{clock};
    std::unique_ptr<FrameStats> stats;  // only when asked for
    bool presentedAny = false;
};

std::unique_ptr<Presenting>& presenting() {
    static std::unique_ptr<Presenting> instance;
    return instance;
}

}  // namespace

// The back buffer scaled into the window, with black around it.
void composeWindow() {
    Video& v = video();
    SDL_SetRenderTarget(v.renderer, nullptr);
    SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(v.renderer);
    int w = 0;
    int h = 0;
    windowPixels(w, h);
    const Viewport place = letterboxViewport(w, h);
    if (place.w > 0 && place.h > 0) {
        const SDL_Rect target{place.x, place.y, place.w, place.h};
        SDL_RenderCopy(v.renderer, v.backBuffer, nullptr, &target);
    }
}

void startPresenting() {
    presenting() = std::make_unique<Presenting>();
    if (std::getenv(kStatsVariable) != nullptr) presenting()->stats = std::make_unique<FrameStats>();
}

void finishPresenting() {
    if (presenting() && presenting()->stats)
        std::fprintf(stderr, "%s\n", formatFrameSummary(presenting()->stats->summary()).c_str());
    presenting().reset();
}

void resynchronisePresenting() {
    if (!presenting()) return;
    presenting()->pacer.resynchronise();
    if (presenting()->stats) presenting()->stats->breakSequence();
}

}  // namespace sdl_layer

using namespace sdl_layer;

// The frame goes to the display as soon as it is drawn (the input it shows is as fresh as can be),
// then the game is held until the frame's deadline: PresentFrame returns on the schedule.
int PresentFrame() {
    if (!running() || !presenting()) return -1;
    Presenting& p = *presenting();
    composeWindow();
    SDL_RenderPresent(video().renderer);
    SDL_SetRenderTarget(video().renderer, video().backBuffer);
    if (p.stats && !p.presentedAny)
        std::fprintf(stderr, "tirpa-stats first-frame-realtime-ns %lld\n", static_cast<long long>(realTimeNs()));
    p.presentedAny = true;
    const std::int64_t released = p.pacer.waitForNextFrame();
    if (p.stats) p.stats->recordPresent(released);
    return 0;
}
