/*
 * Keeps the one pointer to the running frame state, set by openFrames and null again after
 * closeFrames, and prints frame statistics to stderr on request.
 */
#include "frames.h"

#include <cstdio>
#include <cstdlib>

#include "pictures/pictures.h"
#include "sound/sound.h"

namespace sdl_layer {

namespace {

constexpr const char* kStatsVariable = "TIRPA_FRAME_STATS";

// Not owned: the caller's FramesState must live until closeFrames.
FramesState* gFrames = nullptr;  // while the platform runs

}  // namespace

void openFrames(FramesState& frames, std::int64_t windowCreatedNs) {
    gFrames = &frames;
    // Any value turns statistics on, even an empty one.
    if (std::getenv(kStatsVariable) == nullptr) return;
    frames.stats = std::make_unique<FrameStats>();
    std::fprintf(stderr, "tirpa-stats window-realtime-ns %lld\n", static_cast<long long>(windowCreatedNs));
}

void closeFrames() {
    if (gFrames == nullptr) return;
    if (gFrames->stats) std::fprintf(stderr, "%s\n", formatFrameSummary(gFrames->stats->summary()).c_str());
    gFrames->stats.reset();
    gFrames = nullptr;
}

FramesState* runningFrames() { return gFrames; }

// Pictures get a turn only when sound reports no work.
bool workBetweenFrames() { return soundWorkBetweenFrames() || pictureWorkBetweenFrames(); }

void resynchronise(FramesState& frames) {
    frames.clock.pacer.resynchronise();
    if (frames.stats) frames.stats->breakSequence();
}

}  // namespace sdl_layer
