// The window's events, focus pauses and the mouse snapshot every frame reads.
#include "platform/platform.h"
#include "platform/sdl/mouse_buttons.h"
#include "platform/sdl/pointer_position.h"
#include "platform/sdl/video.h"

namespace sdl_layer {

namespace {

constexpr Uint32 kPausedWaitMs = 250;  // how long a paused game sleeps between looks at the queue

struct Input {
    bool quit = false;
    bool focusLost = false;
    bool minimised = false;
    int mouseX = 0;
    int mouseY = 0;
    int buttons = 0;
};

Input& input() {
    static Input instance;
    return instance;
}

bool paused() { return input().focusLost || input().minimised; }

void handle(const SDL_Event& event) {
    Input& in = input();
    if (event.type == SDL_QUIT) {
        in.quit = true;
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
        default: break;
    }
}

void drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void sampleMouse() {
    Input& in = input();
    const SurfacePoint point = pointerOnSurface(video().window);
    in.mouseX = point.x;
    in.mouseY = point.y;
    in.buttons = gameMouseButtons(SDL_GetMouseState(nullptr, nullptr));
}

}  // namespace

void startInput() { input() = Input{}; }

}  // namespace sdl_layer

using namespace sdl_layer;

// Returns once the queue is empty and the game is active; while the window has lost the focus or
// is minimised it waits for events (sound paused), only ever on events that say so: the game
// starts active and a window that never hears of focus (a driver without any) never stops.
int ProcessMessages() {
    if (!running()) return -1;
    Input& in = input();
    drainEvents();
    if (paused() && !in.quit) {
        pauseSound(true);
        while (paused() && !in.quit) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, kPausedWaitMs)) handle(event);
            drainEvents();
        }
        pauseSound(false);
        resynchronisePresenting();
    }
    if (in.quit) return -1;
    sampleMouse();
    return 0;
}

int ReadMouseButtons() { return running() ? input().buttons : 0; }

int ReadMousePosition(int* x, int* y) {
    if (!running()) return -1;
    if (x) *x = input().mouseX;
    if (y) *y = input().mouseY;
    return 0;
}
