// The window's events, the player's keys, pauses and the mouse snapshot every frame reads.
#include "hands.h"
#include "mouse_buttons.h"
#include "platform.h"
#include "pointer_position.h"
#include "sdl_state.h"
#include "special_control.h"

namespace sdl_layer {

namespace {

constexpr Uint32 kPausedWaitMs = 250;  // how long a paused game sleeps between looks at the queue

// A pause the player chose outlasts any change of focus.
bool paused(const SdlState& state) {
    return state.input.focusLost || state.input.minimised || state.controls.paused;
}

void handle(InputState& in, const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        in.quit = true;
        return;
    }
    // Mouse events SDL makes from touches (where the system makes them at all) are not the mouse's.
    switch (event.type) {
        case SDL_KEYDOWN: handlePlayerKey(*sdlState(), event.key); return;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) mouseMoved(in.hands);
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID)
                mousePressed(in.hands, gameMouseButtons(SDL_BUTTON(event.button.button)));
            return;
        case SDL_FINGERDOWN: fingerDown(in.hands, event.tfinger.touchId, event.tfinger.fingerId); return;
        case SDL_FINGERMOTION:
            fingerMoved(in.hands, event.tfinger.touchId, event.tfinger.fingerId, event.tfinger.dx, event.tfinger.dy);
            return;
        case SDL_FINGERUP: fingerUp(in.hands, event.tfinger.touchId, event.tfinger.fingerId); return;
        default: break;
    }
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: in.quit = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: in.focusLost = true; break;
        // A window that has the focus again is in view again, whatever its manager reported.
        case SDL_WINDOWEVENT_FOCUS_GAINED: in.focusLost = false; in.minimised = false; break;
        // A hidden window (a browser tab in the background) counts as minimised.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: in.minimised = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: in.minimised = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED: handleWindowChanged(*sdlState()); break;
        default: break;
    }
}

void drainEvents(InputState& in) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(in, event);
}

// The finger scale is only worked out while fingers play.
void sampleHands(const WindowState& v, InputState& in) {
    const bool touch = in.hands.active == HandsState::Hand::Touch;
    const HandSnapshot now =
        sdl_layer::sampleHands(in.hands, touch ? in.hands.last.pointer : pointerOnSurface(v),
                               gameMouseButtons(SDL_GetMouseState(nullptr, nullptr)),
                               touch ? fingerScale(v) : FingerScale{}, readSpecialControl());
    in.mouseX = now.pointer.x;
    in.mouseY = now.pointer.y;
    in.buttons = now.buttons;
}

}  // namespace

}  // namespace sdl_layer

using namespace sdl_layer;

// Returns once the queue is empty and the game is active; while the window has lost the focus or
// is minimised, or the player paused, it waits for events (sound paused), only ever on events that
// say so: the game starts active and a window that never hears of focus (a driver without any)
// never stops. The pacer starts afresh afterwards: no frames are made up.
int ProcessMessages() {
    SdlState* state = sdlState();
    if (state == nullptr) return -1;
    InputState& in = state->input;
    drainEvents(in);
    if (paused(*state) && !in.quit) {
        pauseSound(state->sound, true);
        while (paused(*state) && !in.quit) {
            // Again after every event: the window may have changed size.
            if (state->controls.paused) showPausedFrame(state->window);
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, kPausedWaitMs)) handle(in, event);
            drainEvents(in);
        }
        pauseSound(state->sound, false);
        forgetBetweenFrames(in.hands, readSpecialControl());
        resynchronisePresenting(*state);
    }
    if (in.quit) return -1;
    sampleHands(state->window, in);
    return 0;
}

int ReadMouseButtons() { return running() ? sdlState()->input.buttons : 0; }

int ReadMousePosition(int* x, int* y) {
    const SdlState* state = sdlState();
    if (state == nullptr) return -1;
    if (x) *x = state->input.mouseX;
    if (y) *y = state->input.mouseY;
    return 0;
}
