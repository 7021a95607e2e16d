// The hands' events and the mouse snapshot every frame reads.
#include "input.h"

#include "event_records.h"
#include "mouse_buttons.h"
#include "platform.h"
#include "pointer_position.h"
#include "start_options.h"

namespace sdl_layer {

namespace {

InputState* gInput = nullptr;  // while the platform runs

// The time a pad moves the pointer for: since the last snapshot, as the frames really came.
double padStep(InputState& in) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = padStepSeconds(in.lastSample, now, SDL_GetPerformanceFrequency());
    in.lastSample = now;
    const double fixed = startOptions().fixedPadStep;
    return fixed > 0 ? fixed : seconds;
}

}  // namespace

void openInput(InputState& input) {
    gInput = &input;
    openPads(input.pads);
}

void closeInput() {
    if (gInput == nullptr) return;
    closePads(gInput->pads);
    gInput = nullptr;
}

HandNews handleHandEvent(const SDL_Event& event) {
    if (gInput == nullptr) return HandNews::None;
    const std::optional<HandEvent> record = handEventOf(event, gInput->pads);
    return record ? applyHandEvent(gInput->hands, *record) : HandNews::None;
}

// The mouse's place is only read while it leads, the finger scale while fingers do. The desktop has
// no special control of its own (the right button is the special attack): it reads as released.
void sampleFrameInput() {
    if (gInput == nullptr) return;
    InputState& in = *gInput;
    const bool touch = in.hands.active == HandsState::Hand::Touch;
    const bool mouse = in.hands.active == HandsState::Hand::Mouse;
    FrameBegins frame;
    frame.mouse = mouse ? pointerOnSurface() : in.hands.last.pointer;
    frame.mouseHeld = gameMouseButtons(SDL_GetMouseState(nullptr, nullptr));
    frame.fingerScale = touch ? fingerScale() : FingerScale{};
    frame.seconds = padStep(in);
    sampleHands(in.hands, frame);
}

void forgetHandsBetweenFrames() {
    if (gInput == nullptr) return;
    forgetBetweenFrames(gInput->hands, SpecialControl{});
    gInput->lastSample = 0;
}

void rumblePads() {
    if (gInput) rumblePads(gInput->pads);
}

}  // namespace sdl_layer

using namespace sdl_layer;

int ReadMouseButtons() { return gInput ? gInput->hands.last.buttons : 0; }

int ReadMousePosition(int* x, int* y) {
    if (gInput == nullptr) return -1;
    if (x) *x = gInput->hands.last.pointer.x;
    if (y) *y = gInput->hands.last.pointer.y;
    return 0;
}
