// The canvas (video.js): its 2D context, the background colour, clearing and boxes, each frame
// shown, and the paused frame dimmed under its sign. The canvas is the game's 640 x 480 back
// buffer itself: the browser shows it when the animation frame that drew it ends, and the page
// scales it on screen without smoothing.
#pragma once

namespace web_platform {

// False when the page has no canvas with a 2D context.
bool openVideo();
void closeVideo();
bool videoOpen();

// The game is paused: the frame it left is kept, and shown dimmed under the pause sign (again
// whenever asked: the canvas may have been cleared by a lost context).
void keepPausedFrame();
void showPausedFrame();

}  // namespace web_platform
