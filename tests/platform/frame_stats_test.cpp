// The frame figures printed for our benchmarks.
#include "time/frame_stats.h"

#include <gtest/gtest.h>

using namespace sdl_layer;

namespace {

constexpr std::int64_t kPeriod = 16'666'667;  // ns

TEST(FrameStats, MeanAndDeviationsOfThePeriodsBetweenPresents) {
    FrameStats stats;
    std::int64_t t = 0;
    stats.recordPresent(t);
    for (int i = 0; i < 98; ++i) stats.recordPresent(t += kPeriod);
    stats.recordPresent(t += kPeriod + 2'000'000);  // one frame 2 ms late ...
    stats.recordPresent(t += kPeriod - 2'000'000);  // ... and the next on time again
    const FrameSummary s = stats.summary();
    EXPECT_EQ(s.frames, 101);
    EXPECT_EQ(s.periods, 100);
    EXPECT_NEAR(s.meanPeriodMs, 16.6667, 1e-3);
    EXPECT_NEAR(s.maxDeviationMs, 2.0, 1e-3);
    // Two periods of 100 deviate by 2 ms: the 99th percentile is one of them.
    EXPECT_NEAR(s.p99DeviationMs, 2.0, 1e-3);
}

TEST(FrameStats, KeepsOnlyTheLastPeriodsAndSkipsPauses) {
    FrameStats stats(10);
    std::int64_t t = 0;
    stats.recordPresent(t);
    stats.recordPresent(t += 50'000'000);  // an old, slow period that falls out of the buffer
    for (int i = 0; i < 10; ++i) stats.recordPresent(t += kPeriod);
    stats.breakSequence();
    stats.recordPresent(t += 5'000'000'000);  // after a pause: no period
    const FrameSummary s = stats.summary();
    EXPECT_EQ(s.frames, 13);
    EXPECT_EQ(s.periods, 10);
    EXPECT_LT(s.maxDeviationMs, 0.001);
}

TEST(FrameStats, LineForTheBenchmarks) {
    FrameSummary s;
    s.frames = 600;
    s.meanPeriodMs = 16.66667;
    s.p99DeviationMs = 0.0213;
    s.maxDeviationMs = 0.5;
    EXPECT_EQ(formatFrameSummary(s),
              "tirpa-stats frames 600 mean-period-ms 16.6667 p99-deviation-ms 0.0213 max-deviation-ms 0.5000");
}

TEST(FrameStats, NoPresentsNoFigures) {
    const FrameSummary s = FrameStats().summary();
    EXPECT_EQ(s.frames, 0);
    EXPECT_EQ(s.meanPeriodMs, 0.0);
}

}  // namespace
