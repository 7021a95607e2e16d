// Frame timing figures for our benchmarks, printed to stderr when TIRPA_FRAME_STATS is set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdl_layer {

struct FrameSummary {
    std::int64_t frames = 0;       // presents counted
    std::int64_t periods = 0;      // periods the figures below are taken from
    double meanPeriodMs = 0.0;
    double p99DeviationMs = 0.0;   // from the ideal 1/60 s
    double maxDeviationMs = 0.0;
};

// The periods between consecutive presents, the last `capacity` of them, in a buffer allocated
// once up front.
class FrameStats {
public:
    static constexpr std::size_t kDefaultCapacity = 36000;  // ten minutes

    explicit FrameStats(std::size_t capacity = kDefaultCapacity) : periods_(capacity) {}

    void recordPresent(std::int64_t timeNs);
    // The next present starts a new sequence: the time the game stood still is no frame period.
    void breakSequence() { havePrevious_ = false; }
    FrameSummary summary() const;

private:
    std::vector<std::int64_t> periods_;
    std::size_t next_ = 0;
    std::size_t stored_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t previous_ = 0;
    bool havePrevious_ = false;
};

// "tirpa-stats frames N mean-period-ms M p99-deviation-ms D max-deviation-ms X"
std::string formatFrameSummary(const FrameSummary& summary);

}  // namespace sdl_layer
