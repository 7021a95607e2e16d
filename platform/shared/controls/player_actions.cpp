/*
 * Looks up what a key press or pad button asks for, keeping no state: the caller passes in Alt and
 * fullscreen and carries out the returned action.
 */
#include "player_actions.h"

namespace platform_shared {

PlayerAction playerActionFor(PlayerKey key, bool alt, bool fullscreen) {
    switch (key) {
        case PlayerKey::F11: return PlayerAction::ToggleFullscreen;
        case PlayerKey::Enter: return alt ? PlayerAction::ToggleFullscreen : PlayerAction::Ignore;
        case PlayerKey::Escape: return fullscreen ? PlayerAction::LeaveFullscreen : PlayerAction::Ignore;
        case PlayerKey::P:
        case PlayerKey::Pause: return PlayerAction::TogglePause;
        case PlayerKey::M: return PlayerAction::ToggleMute;
        case PlayerKey::Other: return PlayerAction::Ignore;
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // of an unhandled key.
    return PlayerAction::Ignore;
}

PlayerAction playerActionFor(PadButton button) {
    return button == PadButton::Start ? PlayerAction::TogglePause : PlayerAction::Ignore;
}

}  // namespace platform_shared
