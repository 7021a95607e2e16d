// Putting the back buffer on the screen: scaled into the window, letterboxed with black around it.
// The back buffer stays untouched and is the render target again afterwards.
#pragma once

namespace sdl_layer {

void showBackBuffer();
// The last frame dimmed, with a small "PAUSE" sign over it.
void showPausedFrame();

}  // namespace sdl_layer
