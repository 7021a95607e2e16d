// The window's events, the player's keys, pauses and the mouse snapshot every frame reads.
#include "frame_loop.h"
#include "hands.h"
#include "mouse_buttons.h"
#include "pad_mapping.h"
#include "platform.h"
#include "pointer_position.h"
#include "sdl_state.h"
#include "special_control.h"

namespace sdl_layer {

namespace {

constexpr Uint32 kPausedWaitMs = 250;  // how long a paused game sleeps between looks at the queue

// Any press of any hand resumes a game held by an unplugged pad. P and Start only resume it:
// they would pause again otherwise.
bool resumesLostPad(InputState& in, const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN: in.padLost = false; return false;
        case SDL_CONTROLLERBUTTONDOWN:
            in.padLost = false;
            return event.cbutton.button == SDL_CONTROLLER_BUTTON_START;
        case SDL_KEYDOWN:
            if (event.key.repeat != 0 ||
                playerActionFor(event.key.keysym.sym, event.key.keysym.mod, false) != PlayerAction::TogglePause)
                return false;
            in.padLost = false;
            return true;
        default: return false;
    }
}

// Pads arrive and leave at any time; one that played and leaves pauses the game, as consoles do.
void handlePad(InputState& in, const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            const SDL_JoystickID pad = padPlugged(in.pads, event.cdevice.which);
            if (pad >= 0) padConnected(in.hands, pad);
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            padUnplugged(in.pads, event.cdevice.which);
            if (padDisconnected(in.hands, event.cdevice.which)) in.padLost = true;
            return;
        case SDL_CONTROLLERBUTTONDOWN:
            // Start pauses and resumes exactly as P does.
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) togglePlayerPause(*sdlState());
            [[fallthrough]];
        case SDL_CONTROLLERBUTTONUP:
            padButton(in.hands, event.cbutton.which, static_cast<SDL_GameControllerButton>(event.cbutton.button),
                      event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(in.hands, event.caxis.which, static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value);
            return;
        default: return;
    }
}

// What only a player at the machine does (a page may play sound only after one): any key or
// button, a finger, the mouse moved by hand.
bool isPlayersDoing(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_FINGERDOWN:
        case SDL_CONTROLLERBUTTONDOWN: return true;
        case SDL_MOUSEMOTION: return event.motion.which != SDL_TOUCH_MOUSEID;
        case SDL_MOUSEBUTTONDOWN: return event.button.which != SDL_TOUCH_MOUSEID;
        default: return false;
    }
}

void handle(InputState& in, const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        in.quit = true;
        return;
    }
    if (isPlayersDoing(event)) notePlayer(sdlState()->sound);
    if (in.padLost && resumesLostPad(in, event)) return;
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
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: handlePad(in, event); return;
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

}  // namespace

bool pumpEvents(InputState& in) {
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event)) {
        handle(in, event);
        any = true;
    }
    return any;
}

namespace {

// The time a pad moves the pointer for: since the last snapshot, as the frames really came.
double padStep(InputState& in) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = padStepSeconds(in.lastSample, now, SDL_GetPerformanceFrequency());
    in.lastSample = now;
    const double fixed = lastingState().fixedPadStep;
    return fixed > 0 ? fixed : seconds;
}

// The finger scale is only worked out while fingers play.
void sampleHands(const WindowState& v, InputState& in) {
    const bool touch = in.hands.active == HandsState::Hand::Touch;
    const bool mouse = in.hands.active == HandsState::Hand::Mouse;
    const HandSnapshot now =
        sdl_layer::sampleHands(in.hands, mouse ? pointerOnSurface(v) : in.hands.last.pointer,
                               gameMouseButtons(SDL_GetMouseState(nullptr, nullptr)),
                               touch ? fingerScale(v) : FingerScale{}, readSpecialControl(), padStep(in));
    in.mouseX = now.pointer.x;
    in.mouseY = now.pointer.y;
    in.buttons = now.buttons;
}

}  // namespace

void setFixedPadStep(double seconds) { lastingState().fixedPadStep = seconds; }

// A pause the player chose outlasts any change of focus.
bool gamePaused(const SdlState& state) {
    return state.input.focusLost || state.input.minimised || state.controls.paused || state.input.padLost;
}

void resumeAfterPause(SdlState& state) {
    InputState& in = state.input;
    pauseSound(state.sound, false);
    forgetBetweenFrames(in.hands, readSpecialControl());
    in.lastSample = 0;  // the pad's pointer does not make up the pause
    resynchronisePresenting(state);
}

void sampleFrameInput(SdlState& state) { sampleHands(state.window, state.input); }

}  // namespace sdl_layer

using namespace sdl_layer;

// Returns once the queue is empty and the game is active; while the window has lost the focus or
// is minimised, or the player paused, it waits for events (sound paused), only ever on events that
// say so: the game starts active and a window that never hears of focus (a driver without any)
// never stops. The pacer starts afresh afterwards: no frames are made up.
// In a web page it only empties the queue: the page's ticks (frame_loop.h) hold a paused game and
// take the hands' snapshot right before each frame.
int ProcessMessages() {
    SdlState* state = sdlState();
    if (state == nullptr) return -1;
    InputState& in = state->input;
    pumpEvents(in);
    if (kPageDrivesFrames || pageDrivesFrames()) return in.quit ? -1 : 0;  // no wait is built for a page
    if (gamePaused(*state) && !in.quit) {
        pauseSound(state->sound, true);
        while (gamePaused(*state) && !in.quit) {
            // Again after every event: the window may have changed size.
            if (state->controls.paused || in.padLost) showPausedFrame(state->window);
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, kPausedWaitMs)) handle(in, event);
            pumpEvents(in);
        }
        resumeAfterPause(*state);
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
