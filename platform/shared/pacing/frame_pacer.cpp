/*
 * Decides when each game frame may go, either by blocking in waitForNextFrame or by answering a
 * tick in frameDue; both count frame_ on from the same start_. A frame too far behind goes at once
 * as frame 0 of a new schedule. Only the blocking path sleeps, so only it feeds the lateness
 * samples that set the spin margin.
 */
#include "frame_pacer.h"

#include <algorithm>

namespace platform_shared {

std::int64_t FramePacer::deadline(std::int64_t frame) const {
    // Multiplying before dividing keeps rounding from adding up: frame 1 is due 16,666,666 ns
    // after the start, frame 3 exactly 50,000,000.
    return start_ + frame * kNanosecondsPerSecond / kFramesPerSecond;
}

void FramePacer::startAt(std::int64_t now) {
    started_ = true;
    start_ = now;
    frame_ = 0;
}

bool FramePacer::stalled(std::int64_t now, std::int64_t due) {
    return now - due > kResyncFrames * kNanosecondsPerSecond / kFramesPerSecond;
}

bool FramePacer::frameDue(std::int64_t now) {
    const std::int64_t due = deadline(frame_ + 1);
    if (!started_ || stalled(now, due))
        startAt(now);
    else if (now >= due - kTickTolerance)
        ++frame_;
    else
        return false;
    released_ = now;
    return true;
}

std::int64_t FramePacer::waitForNextFrame() {
    std::int64_t now = clock_.now();
    slept_ = false;
    if (!started_) {
        startAt(now);
        return now;
    }
    ++frame_;
    const std::int64_t due = deadline(frame_);
    if (stalled(now, due)) {
        startAt(now);
        return now;
    }
    const std::int64_t wakeAt = due - spinMargin_;
    if (now < wakeAt) {
        clock_.sleepUntil(wakeAt);
        slept_ = true;
        now = clock_.now();
        recordLateness(std::max<std::int64_t>(0, now - wakeAt));
    }
    // The sleep may wake early, so this loop is what keeps a frame from going before its deadline.
    while (now < due) {
        clock_.relax();
        now = clock_.now();
    }
    return now;
}

void FramePacer::recordLateness(std::int64_t lateness) {
    lateness_[static_cast<std::size_t>(latenessNext_)] = lateness;
    latenessNext_ = (latenessNext_ + 1) % kLatenessSamples;
    latenessCount_ = std::min(latenessCount_ + 1, kLatenessSamples);
    if (++sinceMarginUpdate_ < kMarginUpdateFrames) return;
    sinceMarginUpdate_ = 0;

    // The margin covers the wake-ups of nine frames in ten; rarer, longer delays (the scheduler
    // running something else) would cost a long spin on every frame for little gain.
    std::array<std::int64_t, kLatenessSamples> sorted = lateness_;
    const auto end = sorted.begin() + latenessCount_;
    // With 16 samples this is index 14, short of end as the later dereference needs.
    const auto usual = sorted.begin() + (latenessCount_ * 9) / 10;
    std::nth_element(sorted.begin(), usual, end);
    spinMargin_ = std::clamp(*usual + kMarginSlack, kMinSpinMargin, kMaxSpinMargin);
}

}  // namespace platform_shared
