// The game held still: while its window is without focus or minimised, while the player paused
// it (P or a pad's Start), or when the pad that played was unplugged.
#pragma once

namespace sdl_layer {

// A pause the player chose outlasts any change of focus.
bool gamePaused();
// The pause begins: the sound holds.
void startPause();
// The player's pause and a lost pad show the last frame dimmed with a sign; again after every
// event, since the window may have changed size.
void showPause();
// The pause is over: the sound resumed, the hands' presses between frames forgotten, the pad's
// step and the pacer started afresh.
void endPause();

}  // namespace sdl_layer
