// The window's events, the player's keys, pauses and the mouse snapshot every frame reads.
#include <cstring>

#include "platform/platform.h"
#include "platform/sdl/mouse_buttons.h"
#include "platform/sdl/player_controls.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/video.h"

namespace sdl_layer {

namespace {

constexpr Uint32 kPausedWaitMs = 250;  // how long a paused game sleeps between looks at the queue

// Drivers that can tell where the pointer is when it is outside the window; on the others the
// position seen last inside it stays.
constexpr const char* kGlobalPointerDrivers[] = {"x11", "windows", "cocoa"};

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

// A pause the player chose outlasts any change of focus.
bool paused() { return input().focusLost || input().minimised || pausedByPlayer(); }

void handle(const SDL_Event& event) {
    Input& in = input();
    if (event.type == SDL_QUIT) {
        in.quit = true;
        return;
    }
    if (event.type == SDL_KEYDOWN) {
        handlePlayerKey(event.key);
        return;
    }
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: in.quit = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: in.focusLost = true; break;
        // A window that has the focus again is in view again, whatever its manager reported.
        case SDL_WINDOWEVENT_FOCUS_GAINED: in.focusLost = false; in.minimised = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: in.minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: in.minimised = false; break;
        default: break;
    }
}

void drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

bool pointerKnownOutside() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    for (const char* name : kGlobalPointerDrivers)
        if (std::strcmp(driver, name) == 0) return true;
    return false;
}

void sampleMouse() {
    Video& v = video();
    int x = 0;
    int y = 0;
    const Uint32 state = SDL_GetMouseState(&x, &y);
    if (SDL_GetMouseFocus() != v.window && pointerKnownOutside()) {
        int windowX = 0;
        int windowY = 0;
        SDL_GetGlobalMouseState(&x, &y);
        SDL_GetWindowPosition(v.window, &windowX, &windowY);
        x -= windowX;
        y -= windowY;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(v.window, &windowWidth, &windowHeight);
    windowPixels(drawableWidth, drawableHeight);
    const SurfacePoint point =
        windowToSurface(x, y, letterboxedGeometry(windowWidth, windowHeight, drawableWidth, drawableHeight));

    Input& in = input();
    in.mouseX = point.x;
    in.mouseY = point.y;
    in.buttons = gameMouseButtons(state);
}

}  // namespace

void startInput() { input() = Input{}; }

}  // namespace sdl_layer

using namespace sdl_layer;

// Returns once the queue is empty and the game is active; while the window has lost the focus or
// is minimised, or the player paused, it waits for events (sound paused), only ever on events that
// say so: the game starts active and a window that never hears of focus (a driver without any)
// never stops. The pacer starts afresh afterwards: no frames are made up.
int ProcessMessages() {
    if (!running()) return -1;
    Input& in = input();
    drainEvents();
    if (paused() && !in.quit) {
        pauseSound(true);
        while (paused() && !in.quit) {
            if (pausedByPlayer()) showPausedFrame();  // again after every event: the window may have changed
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
