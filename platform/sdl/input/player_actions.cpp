/*
 * Reduces an SDL event to the shared key or button values and leaves the choice of action to
 * playerActionFor.
 */
#include "player_actions.h"

#include "event_records.h"

namespace sdl_layer {

PlayerKey playerKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_F11: return PlayerKey::F11;
        case SDLK_RETURN:
        // Falls in with the main Enter key, so both give the same action.
        case SDLK_KP_ENTER: return PlayerKey::Enter;
        case SDLK_ESCAPE: return PlayerKey::Escape;
        case SDLK_p: return PlayerKey::P;
        case SDLK_PAUSE: return PlayerKey::Pause;
        case SDLK_m: return PlayerKey::M;
        default: return PlayerKey::Other;
    }
}

PlayerAction playerActionOf(const SDL_Event& event, bool fullscreen) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // SDL sends further key-down events while a key is held; without this test each would
            // ask again.
            if (event.key.repeat != 0) return PlayerAction::Ignore;
            // KMOD_ALT covers both Alt keys, so either one counts.
            return playerActionFor(playerKeyOf(event.key.keysym.sym), (event.key.keysym.mod & KMOD_ALT) != 0,
                                   fullscreen);
        case SDL_CONTROLLERBUTTONDOWN: {
            const auto button = padButtonOf(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            // An empty result from padButtonOf is ignored.
            return button ? playerActionFor(*button) : PlayerAction::Ignore;
        }
        default: return PlayerAction::Ignore;
    }
}

}  // namespace sdl_layer
