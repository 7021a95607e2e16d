/*
 * Maps key and controller presses to the player's actions, without carrying them out. An event is
 * first sorted by type, then its key or button goes to the matching overload. Everything unmatched
 * becomes Ignore, and the caller supplies the current fullscreen state because none is kept here.
 */
#include "player_actions.h"

#include "event_records.h"

namespace sdl_layer {

PlayerAction playerActionFor(SDL_Keycode key, Uint16 modifiers, bool fullscreen) {
    switch (key) {
        case SDLK_F11: return PlayerAction::ToggleFullscreen;
        case SDLK_RETURN:
        // Enter without Alt asks for nothing.
        case SDLK_KP_ENTER: return (modifiers & KMOD_ALT) ? PlayerAction::ToggleFullscreen : PlayerAction::Ignore;
        case SDLK_ESCAPE: return fullscreen ? PlayerAction::LeaveFullscreen : PlayerAction::Ignore;
        case SDLK_p:
        case SDLK_PAUSE: return PlayerAction::TogglePause;
        case SDLK_m: return PlayerAction::ToggleMute;
        default: return PlayerAction::Ignore;
    }
}

// Start pauses and resumes as P does.
PlayerAction playerActionFor(PadButton button) {
    return button == PadButton::Start ? PlayerAction::TogglePause : PlayerAction::Ignore;
}

PlayerAction playerActionOf(const SDL_Event& event, bool fullscreen) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Key repeats are dropped, or holding P would flip the pause on and off.
            if (event.key.repeat != 0) return PlayerAction::Ignore;
            return playerActionFor(event.key.keysym.sym, event.key.keysym.mod, fullscreen);
        case SDL_CONTROLLERBUTTONDOWN: {
            // A button with no PadButton counterpart gives an empty result and is ignored.
            const auto button = padButtonOf(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            return button ? playerActionFor(*button) : PlayerAction::Ignore;
        }
        default: return PlayerAction::Ignore;
    }
}

}  // namespace sdl_layer
