// What the player asks for on the command line, set before the game starts the platform and kept
// from one start to the next: the one thing of the layer the program itself sets.
#pragma once

namespace sdl_layer {

struct StartOptions {
    bool fullscreen = false;
    bool muted = false;
};

void setStartOptions(const StartOptions& options);

}  // namespace sdl_layer
