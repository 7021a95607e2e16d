// The frames in a page (frames.js): the browser's animation frames call the game's step, at most
// one frame each, on the 60 Hz schedule (pacing/frame_pacer.h), and none while the game is held:
// the page hidden or without focus, paused by the player (P, a pad's Start), or the pad that played
// unplugged (until any hand presses). Nothing ever waits. RunFrames, ProcessMessages and
// PresentFrame are this part's.
#pragma once

namespace web_platform {

void openFrames();
void closeFrames();

}  // namespace web_platform
