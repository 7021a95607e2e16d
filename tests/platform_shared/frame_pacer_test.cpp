// The pacer on a fake clock: 60 frames per second on average whatever the presents cost, precise
// deadlines after sleeps that wake late, and a stall followed by normal pacing instead of a burst.
#include "pacing/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

using namespace platform_shared;

namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kUs = 1'000;
constexpr std::int64_t kSecond = kNanosecondsPerSecond;

// Time stands still except when the code under test sleeps, spins or the test moves it on.
class FakeClock : public PacerClock {
public:
    std::int64_t now() override { return time; }
    void sleepUntil(std::int64_t until) override {
        ++sleeps;
        if (until > time) time = until + wakeLateness;
    }
    void relax() override {
        time += kSpinStep;
        spun += kSpinStep;
    }
    void advance(std::int64_t d) { time += d; }
    // The first refresh at or after now of a display refreshing `hz` times a second.
    std::int64_t nextRefresh(long double hz) const {
        const long double period = static_cast<long double>(kSecond) / hz;
        auto refresh = static_cast<std::int64_t>(std::ceil(static_cast<long double>(time) / period));
        while (std::llround(static_cast<long double>(refresh) * period) < time) ++refresh;
        return std::llround(static_cast<long double>(refresh) * period);
    }

    static constexpr std::int64_t kSpinStep = kUs;
    std::int64_t time = 1000 * kSecond;
    std::int64_t wakeLateness = 0;
    std::int64_t spun = 0;
    int sleeps = 0;
};

std::int64_t deadlineOf(std::int64_t start, std::int64_t frame) {
    return start + frame * kSecond / kFramesPerSecond;
}

// How long a present blocks: until the display's next refresh (vsync on a display faster than
// 60 Hz), or anything up to most of a frame (an X server or compositor taking its time). A display
// slower than 60 Hz that blocks every present till its next refresh, 59.94 Hz say, can show no more
// than its own rate: that is why the layer never asks for vsync, and why no such case is here.
struct DisplayCase {
    const char* name;
    long double hz;  // 0: no refresh to wait for, the cost is drawn at random
};

void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }

struct FakeDisplay {
    void present(FakeClock& clock) {
        if (display.hz > 0) {
            clock.time = clock.nextRefresh(display.hz);
            return;
        }
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        clock.advance(static_cast<std::int64_t>((state >> 33) % (15 * kMs)));
    }
    DisplayCase display;
    std::uint64_t state = 1;
};

class PacerOverDisplay : public ::testing::TestWithParam<DisplayCase> {};

// Ten minutes of frames, each some work and a present that blocks for the display: every frame
// goes at its deadline, none early or late, and the 36000th at 600 s.
TEST_P(PacerOverDisplay, HoldsSixtyFramesPerSecond) {
    FakeClock clock;
    FakeDisplay display{GetParam()};
    FramePacer pacer(clock);
    const std::int64_t start = pacer.waitForNextFrame();
    constexpr std::int64_t kFrames = 36000;
    std::int64_t earliest = 0;
    std::int64_t latest = 0;
    std::int64_t longestPresent = 0;
    std::int64_t released = start;
    for (std::int64_t frame = 1; frame <= kFrames; ++frame) {
        clock.advance(kMs + (frame % 7) * 100 * kUs);  // the game's own work varies a little
        const std::int64_t presentStart = clock.time;
        display.present(clock);
        longestPresent = std::max(longestPresent, clock.time - presentStart);
        released = pacer.waitForNextFrame();
        earliest = std::min(earliest, released - deadlineOf(start, frame));
        latest = std::max(latest, released - deadlineOf(start, frame));
    }
    EXPECT_GT(longestPresent, 5 * kMs) << "the presents did block";
    EXPECT_GE(earliest, 0);
    EXPECT_LE(latest, FakeClock::kSpinStep);
    const double meanPeriodMs = static_cast<double>(released - start) / kFrames / kMs;
    EXPECT_NEAR(meanPeriodMs, 1000.0 / 60.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Displays, PacerOverDisplay,
                         ::testing::Values(DisplayCase{"vsync144Hz", 144.0L}, DisplayCase{"vsync75Hz", 75.0L},
                                           DisplayCase{"upTo15ms", 0.0L}),
                         [](const auto& info) { return std::string(info.param.name); });

// Presents that sometimes take longer than a frame (a 59.94 Hz display that blocks a whole
// refresh): late frames are made up, so ten minutes still hold 36000 frames.
TEST(FramePacer, MakesUpFramesThatCameALittleLate) {
    FakeClock clock;
    FramePacer pacer(clock);
    const std::int64_t start = pacer.waitForNextFrame();
    std::int64_t frames = 0;
    while (clock.time - start < 600 * kSecond) {
        clock.advance(kMs);
        if (frames % 10 == 0) clock.advance(20 * kMs);  // a present that blocked past the deadline
        pacer.waitForNextFrame();
        ++frames;
    }
    EXPECT_NEAR(static_cast<double>(frames), 36000.0, 2.0);
}

// A two-second stall: the next frame goes at once, and from then on frames come a whole period
// apart again, with no burst of the 120 frames that were missed.
TEST(FramePacer, StartsAfreshAfterAStall) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.waitForNextFrame();
    for (int i = 0; i < 100; ++i) pacer.waitForNextFrame();
    clock.advance(2 * kSecond);
    const std::int64_t afterStall = pacer.waitForNextFrame();
    EXPECT_EQ(afterStall, clock.time);  // no wait: the stall was long enough
    std::vector<std::int64_t> released{afterStall};
    for (int i = 0; i < 120; ++i) {
        clock.advance(kMs);
        released.push_back(pacer.waitForNextFrame());
    }
    for (std::size_t i = 1; i < released.size(); ++i) {
        const std::int64_t period = released[i] - released[i - 1];
        EXPECT_GE(period, kSecond / kFramesPerSecond - FakeClock::kSpinStep) << "frame " << i;
        EXPECT_LE(period, kSecond / kFramesPerSecond + FakeClock::kSpinStep) << "frame " << i;
    }
}

TEST(FramePacer, ResynchroniseLetsTheNextFrameGoAtOnce) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.waitForNextFrame();
    pacer.resynchronise();
    const std::int64_t before = clock.time;
    EXPECT_EQ(pacer.waitForNextFrame(), before);
    EXPECT_EQ(pacer.waitForNextFrame(), before + kSecond / kFramesPerSecond);
}

// Whether a wait slept tells the frame loop that the frame has been shown and the rest of the
// frame's time is free for work between frames.
TEST(FramePacer, SaysWhetherTheLastWaitSlept) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.waitForNextFrame();
    EXPECT_FALSE(pacer.slept()) << "the first frame goes at once";
    clock.advance(kMs);
    pacer.waitForNextFrame();
    EXPECT_TRUE(pacer.slept()) << "time was left";
    clock.advance(kSecond / kFramesPerSecond + kMs);
    pacer.waitForNextFrame();
    EXPECT_FALSE(pacer.slept()) << "the frame came late";
    pacer.resynchronise();
    pacer.waitForNextFrame();
    EXPECT_FALSE(pacer.slept()) << "a fresh schedule goes at once";
}

// Sleeps that wake 400 us late: the margin grows to cover them, so frames still go on time, while
// most of each frame is slept and only a short spin remains.
TEST(FramePacer, SleepsMostOfTheFrameAndSpinsOnlyTheMargin) {
    FakeClock clock;
    clock.wakeLateness = 400 * kUs;
    FramePacer pacer(clock);
    const std::int64_t start = pacer.waitForNextFrame();
    constexpr int kWarmUp = 200;
    for (int frame = 1; frame <= kWarmUp; ++frame) {
        clock.advance(kMs);
        pacer.waitForNextFrame();
    }
    const std::int64_t spunBefore = clock.spun;
    constexpr int kMeasured = 600;
    std::int64_t worstLate = 0;
    for (int frame = kWarmUp + 1; frame <= kWarmUp + kMeasured; ++frame) {
        clock.advance(kMs);
        worstLate = std::max(worstLate, pacer.waitForNextFrame() - deadlineOf(start, frame));
    }
    EXPECT_LE(worstLate, FakeClock::kSpinStep);
    EXPECT_GE(pacer.spinMargin(), 400 * kUs);
    // The spin per frame is the margin less the lateness, not the frame.
    EXPECT_LE((clock.spun - spunBefore) / kMeasured, FramePacer::kMarginSlack + FakeClock::kSpinStep);
}

// A browser's animation frames (ticks) at a display's rate, each a little early or late in turn
// as the page's thread gets round to them: every tick at most one frame, and ten seconds hold
// exactly 600 frames whatever the display's rate.
struct TickCase {
    const char* name;
    long double hz;
    std::vector<std::int64_t> wobble;  // added to the ticks in turn
    int framesPerTenSeconds;
    int mostTicksPerFrame;  // the longest run of ticks from one frame to the next
};

void PrintTo(const TickCase& c, std::ostream* out) { *out << c.name; }

class PacerOverTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(PacerOverTicks, RunsSixtyFramesASecondAtMostOnePerTick) {
    const TickCase& c = GetParam();
    FakeClock clock;
    FramePacer pacer(clock);
    const std::int64_t first = clock.time;
    const auto tickAt = [&](std::int64_t tick) {
        const long double period = static_cast<long double>(kSecond) / c.hz;
        return first + std::llround(static_cast<long double>(tick) * period) + c.wobble[static_cast<std::size_t>(tick) % c.wobble.size()];
    };
    int frames = 0;
    int mostTicks = 0;
    std::int64_t lastFrameTick = 0;
    for (std::int64_t tick = 0; tickAt(tick) < first + 10 * kSecond; ++tick) {
        if (!pacer.frameDue(tickAt(tick))) continue;
        EXPECT_EQ(pacer.released(), tickAt(tick));
        if (frames > 0) mostTicks = std::max(mostTicks, static_cast<int>(tick - lastFrameTick));
        lastFrameTick = tick;
        ++frames;
    }
    EXPECT_EQ(frames, c.framesPerTenSeconds);
    EXPECT_EQ(mostTicks, c.mostTicksPerFrame);
    EXPECT_EQ(clock.sleeps, 0) << "a page never waits";
    EXPECT_EQ(clock.spun, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, PacerOverTicks,
    ::testing::Values(
        TickCase{"exact60Hz", 60.0L, {0}, 600, 1},
        // Ticks up to 3 ms early or 5 ms late: none dropped, none doubled.
        TickCase{"wobbling60Hz", 60.0L, {0, -3 * kMs, 2 * kMs, 5 * kMs, -1 * kMs, 0}, 600, 1},
        // A display a little slower than 60 Hz can show no more frames than its own.
        TickCase{"at59_94Hz", 59.94L, {0}, 600, 1},
        TickCase{"at120Hz", 120.0L, {0, kMs, -kMs}, 600, 2},
        TickCase{"at144Hz", 144.0L, {0, kMs, -kMs}, 600, 3},
        TickCase{"at75Hz", 75.0L, {0}, 600, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A page whose ticks stop for two seconds (a stall, a dragged window): the first tick after it
// runs a frame and starts the schedule afresh from it; the frames missed are not made up.
TEST(FramePacer, PageTicksStartAfreshAfterAStall) {
    FakeClock clock;
    FramePacer pacer(clock);
    const std::int64_t tick = kSecond / 120;  // a 120 Hz display: it could run every tick
    std::int64_t now = clock.time;
    for (int i = 0; i < 240; ++i, now += tick) pacer.frameDue(now);
    now += 2 * kSecond;
    EXPECT_TRUE(pacer.frameDue(now));
    const std::int64_t restart = now;
    int frames = 0;
    for (int i = 1; i <= 120; ++i) frames += pacer.frameDue(restart + i * tick) ? 1 : 0;
    EXPECT_EQ(frames, 60) << "every other tick, as before the stall";
    // A tick a frame and a half late: the frames behind are made up on the ticks that follow, one
    // frame a tick, until the schedule is met again.
    now = restart + 121 * tick + 2 * kSecond / kFramesPerSecond;
    std::vector<bool> due;
    for (int i = 0; i < 5; ++i) due.push_back(pacer.frameDue(now + i * tick));
    EXPECT_EQ(due, (std::vector<bool>{true, true, true, true, false}));
}

TEST(FramePacer, AResynchronisedPageRunsItsNextTick) {
    FakeClock clock;
    FramePacer pacer(clock);
    const std::int64_t start = clock.time;
    EXPECT_TRUE(pacer.frameDue(start));
    EXPECT_FALSE(pacer.frameDue(start + 5 * kMs));
    pacer.resynchronise();
    EXPECT_TRUE(pacer.frameDue(start + 6 * kMs));
    EXPECT_FALSE(pacer.frameDue(start + 6 * kMs + kSecond / kFramesPerSecond - FramePacer::kTickTolerance - 1));
    EXPECT_TRUE(pacer.frameDue(start + 6 * kMs + kSecond / kFramesPerSecond - FramePacer::kTickTolerance));
}

}  // namespace
