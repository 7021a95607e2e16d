// The window's events, the player's keys, pauses and the mouse snapshot every frame reads.
#include "mouse_buttons.h"
#include "platform.h"
#include "pointer_position.h"
#include "sdl_state.h"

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
    if (event.type == SDL_KEYDOWN) {
        handlePlayerKey(*sdlState(), event.key);
        return;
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

void sampleMouse(const WindowState& v, InputState& in) {
    const SurfacePoint point = pointerOnSurface(v);
    in.mouseX = point.x;
    in.mouseY = point.y;
    in.buttons = gameMouseButtons(SDL_GetMouseState(nullptr, nullptr));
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
        resynchronisePresenting(*state);
    }
    if (in.quit) return -1;
    sampleMouse(state->window, in);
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
