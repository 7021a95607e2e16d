// The player's own keys and pad buttons, on any platform: F11 or Alt+Enter for fullscreen and Esc
// to leave it, P, Pause or a pad's Start to pause and resume, M to mute. Only the window and the
// sound obey them: the game never sees a key, and a pad's Start is no button of the game's mouse.
// Each platform names its keys as PlayerKey and asks here what they mean.
#pragma once

#include "hands/pad_mapping.h"

namespace platform_shared {

enum class PlayerAction { Ignore, ToggleFullscreen, LeaveFullscreen, TogglePause, ToggleMute };

// The keys that mean something; every other key is Other.
enum class PlayerKey { Other, F11, Enter, Escape, P, Pause, M };

// What a key press asks for (a held key's repeats ask nothing: the platform drops them). Esc only
// means something in fullscreen, Enter only with Alt.
PlayerAction playerActionFor(PlayerKey key, bool alt, bool fullscreen);
// What a pad's button press asks for: Start pauses and resumes as P does.
PlayerAction playerActionFor(PadButton button);

}  // namespace platform_shared
