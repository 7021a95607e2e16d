// The hands' events and the mouse snapshot every frame reads.
#include "input.h"

#include "mouse_buttons.h"
#include "pad_mapping.h"
#include "platform.h"
#include "pointer_position.h"
#include "special_control.h"

namespace sdl_layer {

namespace {

double gFixedPadStep = 0;       // kept from one start to the next
InputState* gInput = nullptr;  // while the platform runs

// Pads arrive and leave at any time.
HandNews handlePad(InputState& in, const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            const SDL_JoystickID pad = padPlugged(in.pads, event.cdevice.which);
            if (pad >= 0) padConnected(in.hands, pad);
            return HandNews::None;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            padUnplugged(in.pads, event.cdevice.which);
            return padDisconnected(in.hands, event.cdevice.which) ? HandNews::PlayingPadUnplugged : HandNews::None;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(in.hands, event.cbutton.which, static_cast<SDL_GameControllerButton>(event.cbutton.button),
                      event.type == SDL_CONTROLLERBUTTONDOWN);
            return event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_START
                       ? HandNews::StartPressed
                       : HandNews::None;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(in.hands, event.caxis.which, static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value);
            return HandNews::None;
        default: return HandNews::None;
    }
}

// The time a pad moves the pointer for: since the last snapshot, as the frames really came.
double padStep(InputState& in) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = padStepSeconds(in.lastSample, now, SDL_GetPerformanceFrequency());
    in.lastSample = now;
    return gFixedPadStep > 0 ? gFixedPadStep : seconds;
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
    InputState& in = *gInput;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) mouseMoved(in.hands);
            return HandNews::None;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID)
                mousePressed(in.hands, gameMouseButtons(SDL_BUTTON(event.button.button)));
            return HandNews::None;
        case SDL_FINGERDOWN: fingerDown(in.hands, event.tfinger.touchId, event.tfinger.fingerId); return HandNews::None;
        case SDL_FINGERMOTION:
            fingerMoved(in.hands, event.tfinger.touchId, event.tfinger.fingerId, event.tfinger.dx, event.tfinger.dy);
            return HandNews::None;
        case SDL_FINGERUP: fingerUp(in.hands, event.tfinger.touchId, event.tfinger.fingerId); return HandNews::None;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: return handlePad(in, event);
        default: return HandNews::None;
    }
}

// The finger scale is only worked out while fingers play.
void sampleFrameInput() {
    if (gInput == nullptr) return;
    InputState& in = *gInput;
    const bool touch = in.hands.active == HandsState::Hand::Touch;
    const bool mouse = in.hands.active == HandsState::Hand::Mouse;
    const HandSnapshot now =
        sampleHands(in.hands, mouse ? pointerOnSurface() : in.hands.last.pointer,
                    gameMouseButtons(SDL_GetMouseState(nullptr, nullptr)), touch ? fingerScale() : FingerScale{},
                    readSpecialControl(), padStep(in));
    in.mouseX = now.pointer.x;
    in.mouseY = now.pointer.y;
    in.buttons = now.buttons;
}

void forgetHandsBetweenFrames() {
    if (gInput == nullptr) return;
    forgetBetweenFrames(gInput->hands, readSpecialControl());
    gInput->lastSample = 0;
}

void rumblePads() {
    if (gInput) rumblePads(gInput->pads);
}

void setFixedPadStep(double seconds) { gFixedPadStep = seconds; }

}  // namespace sdl_layer

using namespace sdl_layer;

int ReadMouseButtons() { return gInput ? gInput->buttons : 0; }

int ReadMousePosition(int* x, int* y) {
    if (gInput == nullptr) return -1;
    if (x) *x = gInput->mouseX;
    if (y) *y = gInput->mouseY;
    return 0;
}
