/*
 * Translates the browser's pad numbers and values through fixed tables and stateless functions; an
 * index outside a table gives nullopt, on which the page's event handlers drop the event.
 */
#include "standard_pad.h"

#include <cmath>

namespace web_platform {

// 6 and 7 fall to the default, so a trigger's `pressed` change neither counts as a press nor asks
// for an action.
std::optional<PadButton> standardPadButton(int index) {
    switch (index) {
        case 0: return PadButton::South;
        case 1: return PadButton::East;
        case 2: return PadButton::West;
        case 3: return PadButton::North;
        case 4: return PadButton::LeftShoulder;
        case 5: return PadButton::RightShoulder;
        case 8: return PadButton::Back;
        case 9: return PadButton::Start;
        case 10: return PadButton::LeftStick;
        case 11: return PadButton::RightStick;
        case 12: return PadButton::DpadUp;
        case 13: return PadButton::DpadDown;
        case 14: return PadButton::DpadLeft;
        case 15: return PadButton::DpadRight;
        case 16: return PadButton::Guide;
        default: return std::nullopt;
    }
}

std::optional<PadAxis> standardPadTrigger(int index) {
    switch (index) {
        case 6: return PadAxis::LeftTrigger;
        case 7: return PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

std::optional<PadAxis> standardPadAxis(int index) {
    switch (index) {
        case 0: return PadAxis::LeftX;
        case 1: return PadAxis::LeftY;
        case 2: return PadAxis::RightX;
        case 3: return PadAxis::RightY;
        default: return std::nullopt;
    }
}

// NaN (a broken driver) reads as rest.
int stickValue(double value) {
    // Tested first because fmax(NaN, -1.0) is -1.0, which would read as a stick pushed fully over.
    if (std::isnan(value)) return 0;
    // Each side has its own scale, so both ends are reached exactly: 0.5 gives 16384, 1.0 gives
    // 32767, -1.0 gives -32768.
    if (value >= 0) return static_cast<int>(std::lround(std::fmin(value, 1.0) * 32767));
    return static_cast<int>(std::lround(std::fmax(value, -1.0) * 32768));
}

int triggerValue(double value) {
    if (std::isnan(value) || value <= 0) return 0;
    return static_cast<int>(std::lround(std::fmin(value, 1.0) * 32767));
}

}  // namespace web_platform
