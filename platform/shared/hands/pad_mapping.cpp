/*
 * Pure functions that turn raw pad readings into pointer velocity, mouse bits and a time step.
 * Nothing is remembered here: the caller passes in the held buttons, the trigger's earlier state
 * and the previous time.
 */
#include "pad_mapping.h"

#include <algorithm>
#include <cmath>

#include "platform.h"

namespace platform_shared {

namespace {

constexpr double kAxisScale = 32767.0;
bool holds(unsigned held, PadButton button) { return (held & padButtonBit(button)) != 0; }

// The most negative 16-bit value, -32768, would give slightly less than -1, hence the clamp.
double axisTilt(int value) { return std::clamp(value / kAxisScale, -1.0, 1.0); }

}  // namespace

double stickResponse(double tilt) {
    if (tilt <= kStickDeadZone) return 0;
    // Measuring from the dead zone's edge makes speed grow from zero there instead of jumping. The
    // cap matters on diagonals, where two full axes give a tilt of about 1.41.
    const double past = std::min(1.0, (tilt - kStickDeadZone) / (1.0 - kStickDeadZone));
    return (1.0 - kStickCubicShare) * past + kStickCubicShare * past * past * past;
}

bool stickTilted(int axisX, int axisY) {
    return std::hypot(axisTilt(axisX), axisTilt(axisY)) > kStickDeadZone;
}

PadVelocity padVelocity(int axisX, int axisY, unsigned heldButtons) {
    // Any D-pad button overrides the stick, even when opposite directions cancel to a standstill.
    if ((heldButtons & kDpadButtons) != 0) {
        const int dx = holds(heldButtons, PadButton::DpadRight) - holds(heldButtons, PadButton::DpadLeft);
        const int dy = holds(heldButtons, PadButton::DpadDown) - holds(heldButtons, PadButton::DpadUp);
        const double length = std::hypot(dx, dy);
        if (length == 0) return {};  // opposite directions at once
        // Dividing by the length keeps diagonals at top speed: right and up give (1, -1), about
        // 0.71 of it on each axis.
        return {kPadTopSpeed * dx / length, kPadTopSpeed * dy / length};
    }
    const double x = axisTilt(axisX);
    const double y = axisTilt(axisY);
    const double tilt = std::hypot(x, y);
    const double speed = kPadTopSpeed * stickResponse(tilt);
    // Leaving here also keeps a centred stick's zero tilt out of the divisions below.
    if (speed == 0) return {};
    return {speed * x / tilt, speed * y / tilt};
}

// With the release limit below the press limit, a value between them keeps the current state, so a
// wavering trigger does not press repeatedly.
bool triggerHolds(bool held, int value) { return held ? value >= kTriggerRelease : value >= kTriggerPress; }

int padButtonBits(PadButton button) {
    switch (button) {
        case PadButton::South:
        case PadButton::RightShoulder: return kMouseLeft;
        case PadButton::East:
        case PadButton::LeftShoulder: return kMouseRight;
        default: return 0;
    }
}

int padTriggerBits(PadAxis axis) {
    switch (axis) {
        case PadAxis::RightTrigger: return kMouseLeft;
        case PadAxis::LeftTrigger: return kMouseRight;
        default: return 0;
    }
}

double padStepSeconds(std::uint64_t previous, std::uint64_t now, std::uint64_t frequency) {
    // The times are unsigned, so a clock running backwards would wrap to a huge difference.
    if (previous == 0 || frequency == 0 || now < previous) return kNominalPadStep;
    return std::min(kMaxPadStep, static_cast<double>(now - previous) / static_cast<double>(frequency));
}

}  // namespace platform_shared
