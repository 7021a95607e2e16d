// The frames' side of the hands: the snapshot every frame reads, the pause's clean slate, the
// rumble. The page's events come through page_events.cpp.
#include "input.h"

#include <algorithm>
#include <optional>

#include "input_state.h"
#include "platform.h"

// input.js
extern "C" {
void tb_web_input_open();
void tb_web_input_close();
// The pointer on the picture in surface pixels (width x height); 0, and nothing written, until
// the pointer was seen or while the picture has no size.
int tb_web_input_pointer(int* x, int* y, int width, int height);
// Surface pixels per unit of finger motion (the canvas element's box); 0 while there is no picture.
int tb_web_input_finger_scale(double* x, double* y, int width, int height);
// The mouse buttons pressed on the canvas and held now, the game's bits.
int tb_web_input_mouse_held();
// The page's special-attack control: fingers on it now, and its presses so far through *presses.
int tb_web_input_special(int* presses);
void tb_web_input_rumble(int milliseconds, double magnitude);
}

namespace web_platform {

namespace {

std::optional<InputState> gInput;  // while the platform runs

// The desktop's pulse: both motors at 0xC000 of 0xFFFF for a quarter of a second.
constexpr int kRumbleMs = 250;
constexpr double kRumbleMagnitude = 0.75;

SpecialControl readSpecialControl() {
    SpecialControl control;
    control.held = tb_web_input_special(&control.presses);
    return control;
}

SurfacePoint pointerOnSurface() {
    SurfacePoint point;
    tb_web_input_pointer(&point.x, &point.y, kSurfaceWidth, kSurfaceHeight);
    return point;
}

FingerScale fingerScale() {
    FingerScale scale;
    tb_web_input_finger_scale(&scale.x, &scale.y, kSurfaceWidth, kSurfaceHeight);
    return scale;
}

// A frame's time as a pad's pointer moves for it: after a stall the archer does not fly across
// the picture.
double padStep(InputState& in, double seconds) {
    const bool nominal = in.nominalStep || !(seconds > 0);
    in.nominalStep = false;
    return nominal ? kNominalPadStep : std::min(seconds, kMaxPadStep);
}

}  // namespace

InputState* runningInput() { return gInput ? &*gInput : nullptr; }

void openInput() {
    gInput.emplace();
    tb_web_input_open();
}

void closeInput() {
    if (!gInput) return;
    tb_web_input_close();
    gInput.reset();
}

// The mouse's place is only read while it leads, the finger scale while fingers do.
void sampleFrameInput(double seconds) {
    if (!gInput) return;
    InputState& in = *gInput;
    const bool touch = in.hands.active == HandsState::Hand::Touch;
    const bool mouse = in.hands.active == HandsState::Hand::Mouse;
    FrameBegins frame;
    frame.mouse = mouse ? pointerOnSurface() : in.hands.last.pointer;
    frame.mouseHeld = tb_web_input_mouse_held();
    frame.fingerScale = touch ? fingerScale() : FingerScale{};
    frame.control = readSpecialControl();
    frame.seconds = padStep(in, seconds);
    sampleHands(in.hands, frame);
}

void forgetHandsBetweenFrames() {
    if (!gInput) return;
    forgetBetweenFrames(gInput->hands, readSpecialControl());
    gInput->nominalStep = true;
}

void rumblePads() {
    if (gInput) tb_web_input_rumble(kRumbleMs, kRumbleMagnitude);
}

}  // namespace web_platform

using namespace web_platform;

int ReadMouseButtons() { return gInput ? gInput->hands.last.buttons : 0; }

int ReadMousePosition(int* x, int* y) {
    if (!gInput) return -1;
    if (x) *x = gInput->hands.last.pointer.x;
    if (y) *y = gInput->hands.last.pointer.y;
    return 0;
}
