// A game controller's own mapping onto the mouse snapshot: the left stick and the D-pad as a
// speed of the pointer, the face buttons, shoulders and triggers as the mouse buttons.
//
// The stick has a round dead zone of 24 % of its throw (XInput's advice for a left stick: worn
// sticks rest that far off the centre). Past it, the tilt goes through a blend of 30 % linear
// and 70 % cubic, so small tilts aim finely (a tenth of the way past the dead zone moves 0.4 pixels
// a frame) while full tilt still reaches the top speed: 800 pixels a second, the
// picture's width in 0.8 s, about 13 pixels a frame at 60 frames a second. The speed is taken
// over the real time between frames, so the archer is as fast at any frame rate. A D-pad
// direction is full tilt that way.
#pragma once

#include <cstdint>

namespace platform_shared {

// A pad's buttons in the common layout, named by place (South is A on an Xbox pad, Cross on a
// PlayStation pad).
enum class PadButton {
    South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
// A stick's axis runs -32768..32767 (right and down positive), a trigger's 0..32767: the scale of
// XInput and SDL; a platform with another scale converts to it.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);
// The mask of buttons held: 1 << PadButton for each.
constexpr unsigned padButtonBit(PadButton button) { return 1u << static_cast<int>(button); }

inline constexpr double kStickDeadZone = 0.24;    // of the stick's throw, round the centre
inline constexpr double kStickCubicShare = 0.7;   // the rest of the response is linear
inline constexpr double kPadTopSpeed = 800.0;     // picture pixels a second at full tilt
// A trigger holds its button from half its travel, and lets go only under a quarter: a finger
// resting near the threshold does not flicker the button.
inline constexpr int kTriggerPress = 16384;
inline constexpr int kTriggerRelease = 8192;
// The longest time between two frames the pointer moves for: after a stall the archer does not
// fly across the picture.
inline constexpr double kMaxPadStep = 0.05;
inline constexpr double kNominalPadStep = 1.0 / 60.0;
inline constexpr unsigned kDpadButtons = padButtonBit(PadButton::DpadUp) | padButtonBit(PadButton::DpadDown) |
                                         padButtonBit(PadButton::DpadLeft) | padButtonBit(PadButton::DpadRight);

struct PadVelocity {
    double x = 0;  // picture pixels a second
    double y = 0;
};

// 0..1 from a stick's distance from its centre in 0..1: zero inside the dead zone, the curve past it.
double stickResponse(double tilt);
// The pointer's speed from the left stick's axes and the buttons held (a mask of padButtonBit);
// the D-pad wins over the stick.
PadVelocity padVelocity(int axisX, int axisY, unsigned heldButtons);
// Whether the stick is out of its dead zone: the pad takes over the pointer then.
bool stickTilted(int axisX, int axisY);
// Whether a trigger holds its button, from whether it did and its axis.
bool triggerHolds(bool held, int value);
// The mouse buttons (the game's bits) a pad's button holds; 0 for none.
int padButtonBits(PadButton button);
// The mouse buttons a trigger holds; 0 for the sticks' axes.
int padTriggerBits(PadAxis axis);
// The time the pointer moves for, in seconds, from a counter's ticks between two frames; the
// first frame (no earlier one) moves for a nominal frame.
double padStepSeconds(std::uint64_t previous, std::uint64_t now, std::uint64_t frequency);

}  // namespace platform_shared
