#include "events.h"

#include "frames.h"
#include "input/input.h"
#include "pause.h"
#include "platform.h"
#include "player_controls.h"
#include "video/window.h"

namespace sdl_layer {

namespace {

constexpr Uint32 kPausedWaitMs = 250;  // how long a paused game sleeps between looks at the queue

// Any press of any hand resumes a game held by an unplugged pad. The pause's own key or button
// only resumes it: it would pause again otherwise.
bool resumesLostPad(FramesState& f, const SDL_Event& event, PlayerAction action) {
    const bool press = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN ||
                       event.type == SDL_CONTROLLERBUTTONDOWN || action == PlayerAction::TogglePause;
    if (!press) return false;
    f.padLost = false;
    return action == PlayerAction::TogglePause;
}

void handleWindowEvent(FramesState& f, const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: f.quit = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: f.focusLost = true; break;
        // A window that has the focus again is in view again, whatever its manager reported.
        case SDL_WINDOWEVENT_FOCUS_GAINED: f.focusLost = false; f.minimised = false; break;
        // A hidden window counts as minimised.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: f.minimised = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: f.minimised = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED: handleWindowChanged(); break;
        default: break;
    }
}

}  // namespace

void handleEvent(const SDL_Event& event) {
    FramesState* frames = runningFrames();
    if (frames == nullptr) return;
    FramesState& f = *frames;
    if (event.type == SDL_QUIT) {
        f.quit = true;
        return;
    }
    const PlayerAction action = playerActionOf(event, isFullscreen());
    if (f.padLost && resumesLostPad(f, event, action)) return;
    if (event.type == SDL_WINDOWEVENT) {
        handleWindowEvent(f, event.window);
        return;
    }
    doPlayerAction(action);
    // A pad that played and leaves pauses the game, as consoles do.
    if (handleHandEvent(event) == HandNews::PlayingPadUnplugged) f.padLost = true;
}

bool pumpEvents() {
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
        any = true;
    }
    return any;
}

}  // namespace sdl_layer

using namespace sdl_layer;

// Returns once the queue is empty and the game is active; while the window has lost the focus or
// is minimised, or the player paused, it waits for events (sound paused), only ever on events that
// say so: the game starts active and a window that never hears of focus (a driver without any)
// never stops. The pacer starts afresh afterwards: no frames are made up.
int ProcessMessages() {
    FramesState* frames = runningFrames();
    if (frames == nullptr) return -1;
    FramesState& f = *frames;
    pumpEvents();
    if (gamePaused() && !f.quit) {
        startPause();
        while (gamePaused() && !f.quit) {
            showPause();
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, kPausedWaitMs)) handleEvent(event);
            pumpEvents();
        }
        endPause();
    }
    if (f.quit) return -1;
    sampleFrameInput();
    return 0;
}
