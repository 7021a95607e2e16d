// What the operating system's display says about how the window is best drawn.
#pragma once

struct SDL_Window;

namespace sdl_layer {

// False when no display is named (neither DISPLAY nor WAYLAND_DISPLAY): only the console is
// left. Windows always has its desktop.
bool displayNamed();

// Before video starts: settings the system's graphics drivers read from the environment.
void prepareGraphicsDrivers();

// False when an accelerated renderer for this window could only be a GL that draws on the CPU,
// so that asking for one would cost start-up time and memory for nothing.
bool acceleratedRendererWorthTrying(SDL_Window* window);

}  // namespace sdl_layer
