// Holds the game at exactly 60 frames per second on its own clock, whatever the display does.
//
// Frame k is due at start + k / 60 s (computed from k, so the schedule never drifts). The pacer
// sleeps until shortly before the deadline and spins the rest, the spin margin following how late
// the sleeps of the recent frames woke: enough spin to be precise, no more than that for the CPU.
// A frame that comes far too late (a stall, a dragged window) starts the schedule afresh instead
// of rushing through the missed frames.
//
// In a web page the game does not wait: the browser calls it on every animation frame (a tick,
// at the display's refresh) and frameDue says whether the tick runs the next game frame, on the
// same schedule. A tick a little before the deadline runs it (a 60 Hz display's ticks wobble around
// the deadlines); faster displays (120, 144 Hz) skip the ticks in between and still get exactly 60
// frames a second.
#pragma once

#include <array>
#include <cstdint>

namespace platform_shared {

inline constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
inline constexpr std::int64_t kFramesPerSecond = 60;

// The time source of the pacer: the system's monotonic clock in the game, a fake one in tests.
class PacerClock {
public:
    virtual ~PacerClock() = default;
    virtual std::int64_t now() = 0;  // nanoseconds, monotonic
    // Blocks until about `time`; may wake late, and may wake early.
    virtual void sleepUntil(std::int64_t time) = 0;
    // One short step of the final spin.
    virtual void relax() = 0;
};

class FramePacer {
public:
    static constexpr std::int64_t kMinSpinMargin = 150'000;  // ns
    // Spinning longer buys nothing: a sleep that wakes later than this was held up by other work
    // on the machine, and such work preempts a spinning thread just as well. It caps the spin
    // at under 4 % of one core.
    static constexpr std::int64_t kMaxSpinMargin = 600'000;  // ns
    static constexpr std::int64_t kMarginSlack = 100'000;      // ns above the usual wake-up lateness
    static constexpr int kResyncFrames = 4;  // later than this many frames: start afresh

    explicit FramePacer(PacerClock& clock) : clock_(clock) {}

    // Waits for the next frame's deadline and returns the time the frame was let go. The first
    // call after construction or resynchronise() returns at once and starts the schedule.
    std::int64_t waitForNextFrame();
    // The next frame goes at once and the schedule starts from it (after a pause).
    void resynchronise() { started_ = false; }

    // How early a browser's tick may come and still run the frame: under half the period of a
    // 120 Hz display, whose ticks fall on the deadlines and half-way between them.
    static constexpr std::int64_t kTickTolerance = 4'000'000;  // ns
    // For a page's tick at `now`: true when it runs the next frame (it is due within the
    // tolerance, or the schedule starts with it), which then counts as let go. It never waits;
    // one call, at most one frame. The first call after construction or resynchronise() is due and
    // starts the schedule; so is one more than kResyncFrames late: no frames are made up after a
    // stall.
    bool frameDue(std::int64_t now);
    // When frameDue last let a frame go.
    std::int64_t released() const { return released_; }

    std::int64_t spinMargin() const { return spinMargin_; }
    // Whether the last wait slept (let the frame reach the screen).
    bool slept() const { return slept_; }

private:
    static constexpr int kLatenessSamples = 128;
    static constexpr int kMarginUpdateFrames = 16;

    void recordLateness(std::int64_t lateness);
    // Frame number `frame`'s deadline on the running schedule.
    std::int64_t deadline(std::int64_t frame) const;
    // The schedule starts afresh with a frame let go at `now`.
    void startAt(std::int64_t now);
    // Further behind than kResyncFrames frames: a stall, not a late frame.
    static bool stalled(std::int64_t now, std::int64_t due);

    PacerClock& clock_;
    bool started_ = false;
    bool slept_ = false;
    std::int64_t start_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t released_ = 0;
    std::int64_t spinMargin_ = kMaxSpinMargin / 2;
    std::array<std::int64_t, kLatenessSamples> lateness_{};
    int latenessCount_ = 0;
    int latenessNext_ = 0;
    int sinceMarginUpdate_ = 0;
};

}  // namespace platform_shared
