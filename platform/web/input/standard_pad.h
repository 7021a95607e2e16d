// The Gamepad API's standard layout in the common one (hands/pad_mapping.h): the browser numbers a
// known pad's buttons and axes by place, and gives sticks as -1..1 and buttons as 0..1. Pads the
// browser does not know are read by the same numbers, the browser's best guess.
#pragma once

#include <optional>

#include "web_pieces.h"

namespace web_platform {

// Buttons 0..16 but the triggers (6, 7), which are axes to the shared rules.
std::optional<PadButton> standardPadButton(int index);
// Buttons 6 and 7.
std::optional<PadAxis> standardPadTrigger(int index);
// Axes 0..3: the left stick's x and y, then the right stick's.
std::optional<PadAxis> standardPadAxis(int index);

// A stick's -1..1 on -32768..32767, a trigger's 0..1 on 0..32767; out of range is held to it.
int stickValue(double value);
int triggerValue(double value);

}  // namespace web_platform
