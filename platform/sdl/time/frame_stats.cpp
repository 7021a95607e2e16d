/*
 * Collects the gaps between presents in a ring buffer and condenses them on request into a mean
 * and deviations from the ideal period, which can then be formatted as one line. Recording
 * overwrites the oldest gap once the buffer is full and allocates nothing; the summary works on
 * its own vector of deviations and leaves the state unchanged.
 */
#include "frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "shared_pieces.h"

namespace sdl_layer {

void FrameStats::recordPresent(std::int64_t timeNs) {
    ++frames_;
    // The first present of a sequence only sets the starting time. An empty buffer must be
    // skipped, as the modulo below would divide by zero.
    if (havePrevious_ && !periods_.empty()) {
        periods_[next_] = timeNs - previous_;
        next_ = (next_ + 1) % periods_.size();
        stored_ = std::min(stored_ + 1, periods_.size());
    }
    previous_ = timeNs;
    havePrevious_ = true;
}

FrameSummary FrameStats::summary() const {
    FrameSummary result;
    result.frames = frames_;
    result.periods = static_cast<std::int64_t>(stored_);
    if (stored_ == 0) return result;

    constexpr double kIdealMs = 1000.0 / kFramesPerSecond;
    constexpr double kMsPerNs = 1e-6;
    std::vector<double> deviations(stored_);
    double total = 0.0;
    for (std::size_t i = 0; i < stored_; ++i) {
        const double periodMs = static_cast<double>(periods_[i]) * kMsPerNs;
        total += periodMs;
        deviations[i] = std::fabs(periodMs - kIdealMs);
    }
    result.meanPeriodMs = total / static_cast<double>(stored_);
    // Nearest rank: the smallest deviation that 99 % of the periods do not exceed.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(stored_))) - 1;
    // For 150 periods the rank is ceil(148.5) - 1 = 148, the second largest deviation.
    std::nth_element(deviations.begin(), deviations.begin() + static_cast<std::ptrdiff_t>(rank),
                     deviations.end());
    result.p99DeviationMs = deviations[rank];
    result.maxDeviationMs = *std::max_element(deviations.begin(), deviations.end());
    return result;
}

std::string formatFrameSummary(const FrameSummary& s) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "tirpa-stats frames %lld mean-period-ms %.4f p99-deviation-ms %.4f max-deviation-ms %.4f",
                  static_cast<long long>(s.frames), s.meanPeriodMs, s.p99DeviationMs, s.maxDeviationMs);
    return line;
}

}  // namespace sdl_layer
