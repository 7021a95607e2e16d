// PresentFrame: the back buffer shown letterboxed in the window, on the pacer's schedule, and the
// frame figures our benchmarks ask for with TIRPA_FRAME_STATS.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform.h"
#include "screen_mapping.h"
#include "sdl_state.h"

namespace sdl_layer {

namespace {

constexpr const char* kStatsVariable = "TIRPA_FRAME_STATS";

}  // namespace

// The back buffer scaled into the window, with black around it. A picture that covers the whole
// window (a page's canvas, always) overwrites every pixel: nothing to clear first.
void composeWindow(const WindowState& v) {
    SDL_SetRenderTarget(v.renderer, nullptr);
    int w = 0;
    int h = 0;
    windowPixels(v, w, h);
    const Viewport place = letterboxViewport(w, h);
    if (place.x != 0 || place.y != 0 || place.w != w || place.h != h) {
        SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(v.renderer);
    }
    if (place.w > 0 && place.h > 0) {
        const SDL_Rect target{place.x, place.y, place.w, place.h};
        SDL_RenderCopy(v.renderer, v.backBuffer, nullptr, &target);
    }
}

void startPresenting(WindowState& window) {
    if (std::getenv(kStatsVariable) == nullptr) return;
    window.stats = std::make_unique<FrameStats>();
    std::fprintf(stderr, "tirpa-stats window-realtime-ns %lld\n", static_cast<long long>(window.createdRealTimeNs));
}

void finishPresenting(WindowState& window) {
    if (window.stats) std::fprintf(stderr, "%s\n", formatFrameSummary(window.stats->summary()).c_str());
    window.stats.reset();
}

// Work that would have held the first frame back (a device opened late, effects decoded, pictures
// decoded without a thread) is done once a frame is on the screen, a piece at a time; the time it
// takes is not made up afterwards.
bool workBetweenFrames(SdlState& state) {
    return soundWorkBetweenFrames(state.sound) || imageWorkBetweenFrames(state.images);
}

void resynchronisePresenting(SdlState& state) {
    state.clock.pacer.resynchronise();
    if (state.window.stats) state.window.stats->breakSequence();
}

}  // namespace sdl_layer

using namespace sdl_layer;

// The frame goes to the display as soon as it is drawn (the input it shows is as fresh as can be),
// then the game is held until the frame's deadline: PresentFrame returns on the schedule. In a web
// page the browser shows the frame once the tick that drew it ends, and the ticks keep the
// schedule (frame_loop.h): nothing waits here.
int PresentFrame() {
    SdlState* state = sdlState();
    if (state == nullptr) return -1;
    WindowState& v = state->window;
    composeWindow(v);
    SDL_RenderPresent(v.renderer);
    SDL_SetRenderTarget(v.renderer, v.backBuffer);
    if (v.stats && !v.presentedAny)
        std::fprintf(stderr, "tirpa-stats first-frame-realtime-ns %lld\n", static_cast<long long>(realTimeNs()));
    v.presentedAny = true;
    if (kPageDrivesFrames || pageDrivesFrames()) {
        if (v.stats) v.stats->recordPresent(state->clock.pacer.released());
        return 0;
    }
    const std::int64_t released = state->clock.pacer.waitForNextFrame();
    if (v.stats) v.stats->recordPresent(released);
    if (state->clock.pacer.slept() && workBetweenFrames(*state)) resynchronisePresenting(*state);
    return 0;
}
