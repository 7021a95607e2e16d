// The clock service: the pacer running on the system's monotonic clock, and the wall-clock time
// the frame figures are stamped with.
#pragma once

#include <cstdint>

#include "shared_pieces.h"

namespace sdl_layer {

// The pacer's clock in the game: the OS clock behind os_clock.h.
class SystemPacerClock final : public PacerClock {
public:
    SystemPacerClock();
    std::int64_t now() override;
    void sleepUntil(std::int64_t time) override;
    void relax() override;
};

// The clock's part of the platform's state: a schedule that starts with the platform.
struct ClockState {
    ClockState() = default;
    ClockState(const ClockState&) = delete;
    ClockState& operator=(const ClockState&) = delete;

    SystemPacerClock clock;
    FramePacer pacer{clock};
};

// Wall-clock time in nanoseconds since 1970, for lining up with other programs' logs.
std::int64_t realTimeNs();

}  // namespace sdl_layer
