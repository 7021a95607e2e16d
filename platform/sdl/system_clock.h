// The pacer's clock in the game: the system's monotonic clock, sleeps to an absolute time.
#pragma once

#include "platform/sdl/frame_pacer.h"

namespace sdl_layer {

class SystemPacerClock final : public PacerClock {
public:
    SystemPacerClock();
    std::int64_t now() override;
    void sleepUntil(std::int64_t time) override;
    void relax() override;
    bool spins() const override;
};

// Wall-clock time in nanoseconds since 1970, for lining up with other programs' logs.
std::int64_t realTimeNs();

}  // namespace sdl_layer
