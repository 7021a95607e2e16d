/*
 * Turns raw controller readings into a pointer velocity, mouse-button bits and a time step. A
 * stick's tilt passes the dead zone and the response curve to become a speed along its direction.
 * No function keeps state, so the caller remembers what must last between calls.
 */
#include "pad_mapping.h"

#include <algorithm>
#include <cmath>

#include "platform.h"

namespace sdl_layer {

namespace {

constexpr double kAxisScale = 32767.0;
bool holds(unsigned held, SDL_GameControllerButton button) { return (held & (1u << button)) != 0; }

// The axis range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
double axisTilt(int value) { return std::clamp(value / kAxisScale, -1.0, 1.0); }

}  // namespace

double stickResponse(double tilt) {
    if (tilt <= kStickDeadZone) return 0;
    // Measured from the dead zone's edge, the speed grows from 0 there instead of jumping. The cap
    // is for diagonals: a tilt of (1, 1) has length 1.41.
    const double past = std::min(1.0, (tilt - kStickDeadZone) / (1.0 - kStickDeadZone));
    return (1.0 - kStickCubicShare) * past + kStickCubicShare * past * past * past;
}

bool stickTilted(int axisX, int axisY) {
    return std::hypot(axisTilt(axisX), axisTilt(axisY)) > kStickDeadZone;
}

PadVelocity padVelocity(int axisX, int axisY, unsigned heldButtons) {
    if ((heldButtons & kDpadButtons) != 0) {
        const int dx = holds(heldButtons, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - holds(heldButtons, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        const int dy = holds(heldButtons, SDL_CONTROLLER_BUTTON_DPAD_DOWN) - holds(heldButtons, SDL_CONTROLLER_BUTTON_DPAD_UP);
        // Right and down together give length 1.41, so each axis gets 0.71 of the top speed.
        const double length = std::hypot(dx, dy);
        if (length == 0) return {};  // opposite directions at once
        return {kPadTopSpeed * dx / length, kPadTopSpeed * dy / length};
    }
    const double x = axisTilt(axisX);
    const double y = axisTilt(axisY);
    const double tilt = std::hypot(x, y);
    const double speed = kPadTopSpeed * stickResponse(tilt);
    // A centred stick leaves here, before the division by a tilt of 0.
    if (speed == 0) return {};
    return {speed * x / tilt, speed * y / tilt};
}

// The caller passes the last result as held, which picks the threshold to compare with.
bool triggerHolds(bool held, int value) { return held ? value >= kTriggerRelease : value >= kTriggerPress; }

int padButtonBits(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return kMouseLeft;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return kMouseRight;
        default: return 0;
    }
}

int padTriggerBits(SDL_GameControllerAxis trigger) {
    switch (trigger) {
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return kMouseLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return kMouseRight;
        default: return 0;
    }
}

double padStepSeconds(Uint64 previous, Uint64 now, Uint64 frequency) {
    // A previous reading of 0 marks a fresh start, with no interval to measure.
    if (previous == 0 || frequency == 0 || now < previous) return kNominalPadStep;
    return std::min(kMaxPadStep, static_cast<double>(now - previous) / static_cast<double>(frequency));
}

}  // namespace sdl_layer
