// The hands in a page: the page's events (input.js calls the functions exported at the end) are
// applied to the shared rules as they come, so that a press and release between two frames still
// shows, and noted as news for the frames; the frames take the snapshot every frame reads.
#include "input.h"

#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform.h"
#include "standard_pad.h"

// input.js
extern "C" {
void tb_web_input_open();
void tb_web_input_close();
// Tells of every change of the pads since the last look, through the exported functions.
void tb_web_input_poll_pads();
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

struct InputState {
    HandsState hands;  // hands.last: the snapshot the frame reads
    InputNews news;    // since the frames last took it
    // The next snapshot moves a pad's pointer for a nominal frame: the first one, or the first
    // after the game stood still, has no real time between frames to go by.
    bool nominalStep = true;
};

std::optional<InputState> gInput;  // while the platform runs; events that come otherwise are dropped

// The desktop's pulse: both motors at 0xC000 of 0xFFFF for a quarter of a second.
constexpr int kRumbleMs = 250;
constexpr double kRumbleMagnitude = 0.75;

// Fingers come only from the page's one touch surface.
constexpr TouchId kPageTouch = 0;

// input.js numbers the keys so.
static_assert(static_cast<int>(PlayerKey::Other) == 0 && static_cast<int>(PlayerKey::F11) == 1 &&
              static_cast<int>(PlayerKey::Enter) == 2 && static_cast<int>(PlayerKey::Escape) == 3 &&
              static_cast<int>(PlayerKey::P) == 4 && static_cast<int>(PlayerKey::Pause) == 5 &&
              static_cast<int>(PlayerKey::M) == 6);

PlayerKey playerKeyNumbered(int key) {
    return key >= 1 && key <= static_cast<int>(PlayerKey::M) ? static_cast<PlayerKey>(key) : PlayerKey::Other;
}

void apply(const HandEvent& event) {
    if (!gInput) return;
    gInput->news.any = true;
    if (applyHandEvent(gInput->hands, event) == HandNews::PlayingPadUnplugged) gInput->news.padUnplugged = true;
}

void notePress() {
    if (gInput) gInput->news.pressed = true;
}

// The pause's own key or button counts as a press: it resumes a game held by an unplugged pad.
void ask(PlayerAction action) {
    if (!gInput || action == PlayerAction::Ignore) return;
    gInput->news.actions.push_back(action);
    if (action == PlayerAction::TogglePause) gInput->news.pressed = true;
}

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

void openInput() {
    gInput.emplace();
    tb_web_input_open();
}

void closeInput() {
    if (!gInput) return;
    tb_web_input_close();
    gInput.reset();
}

InputNews takeInputNews() {
    if (!gInput) return {};
    tb_web_input_poll_pads();
    return std::exchange(gInput->news, InputNews{});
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

// The page's events, from input.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tb_web_input_pointer_moved() { apply(PointerMoved{}); }

// buttons: the game's bits of the buttons that went down.
EMSCRIPTEN_KEEPALIVE void tb_web_input_pointer_pressed(int buttons) {
    notePress();
    apply(PointerPressed{buttons});
}

EMSCRIPTEN_KEEPALIVE void tb_web_input_finger_down(int id) {
    notePress();
    apply(FingerDown{kPageTouch, FingerId{id}});
}

// dx, dy: of the canvas element's width and height.
EMSCRIPTEN_KEEPALIVE void tb_web_input_finger_moved(int id, double dx, double dy) {
    apply(FingerMoved{kPageTouch, FingerId{id}, dx, dy});
}

EMSCRIPTEN_KEEPALIVE void tb_web_input_finger_up(int id) { apply(FingerUp{kPageTouch, FingerId{id}}); }

EMSCRIPTEN_KEEPALIVE void tb_web_input_pad_added(int pad) { apply(PadAdded{pad}); }

EMSCRIPTEN_KEEPALIVE void tb_web_input_pad_removed(int pad) { apply(PadRemoved{pad}); }

// A button's `pressed` changed; the triggers go by their value instead.
EMSCRIPTEN_KEEPALIVE void tb_web_input_pad_button(int pad, int index, int down) {
    const std::optional<PadButton> button = standardPadButton(index);
    if (!button) return;
    if (down) {
        notePress();
        ask(playerActionFor(*button));
    }
    apply(PadButtonChanged{pad, *button, down != 0});
}

// A button's value changed: only a trigger's means anything.
EMSCRIPTEN_KEEPALIVE void tb_web_input_pad_button_value(int pad, int index, double value) {
    if (const std::optional<PadAxis> trigger = standardPadTrigger(index))
        apply(PadAxisMoved{pad, *trigger, triggerValue(value)});
}

EMSCRIPTEN_KEEPALIVE void tb_web_input_pad_axis(int pad, int index, double value) {
    if (const std::optional<PadAxis> axis = standardPadAxis(index)) apply(PadAxisMoved{pad, *axis, stickValue(value)});
}

// A key went down (key: PlayerKey's number, 0 for any other); returns whether it means something
// to the player's controls, so that the page keeps the browser's own use of it off. A held key's
// repeats ask nothing but are kept off too.
EMSCRIPTEN_KEEPALIVE int tb_web_input_key(int key, int alt, int fullscreen, int repeat) {
    if (!gInput) return 0;
    gInput->news.any = true;
    const PlayerAction action = playerActionFor(playerKeyNumbered(key), alt != 0, fullscreen != 0);
    if (!repeat) ask(action);
    return action != PlayerAction::Ignore;
}

}  // extern "C"
