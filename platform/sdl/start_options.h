// What the program and the tests choose before the platform starts, kept from one start to the
// next: the command line's fullscreen and mute (the one thing of the layer the program itself
// sets), and the tests' choices of the layer's other ways. The parts read them when they need
// them, so a test may also change one while the platform runs.
#pragma once

namespace sdl_layer {

struct StartOptions {
    bool fullscreen = false;
    bool muted = false;

    // Pictures are decoded on a worker thread. Without one (a test's choice, or no thread to be
    // had) a picture is decoded when first drawn and the others between frames.
    bool decodePicturesInBackground = true;
    // Above 0: every frame moves a pad's pointer for this many seconds instead of the real time
    // between frames.
    double fixedPadStep = 0;
};

const StartOptions& startOptions();
void setStartOptions(const StartOptions& options);

}  // namespace sdl_layer
