// What the program and the tests choose before the platform starts, kept from one start to the
// next: the command line's fullscreen and mute (the one thing of the layer the program itself
// sets), and the tests' choice of doing what another system does. The parts read them when they
// need them, so a test may also change one while the platform runs.
#pragma once

#include "target_system.h"

namespace sdl_layer {

struct StartOptions {
    bool fullscreen = false;
    bool muted = false;

    // The browser's animation frames drive the frames (frames/frame_loop.h); a test that says so
    // calls pageTick itself.
    bool pageDrivesFrames = kInBrowser;
    // In a browser, opening the audio device (the page's AudioContext) holds the page for a third
    // of a second or more (half a second in headless Chromium), and nothing can be heard before
    // the player's first click anyway: the device opens once the first frame is on the screen and
    // the player has moved or pressed something, and the game is silent until then. A page that is
    // only looked at never pays for it.
    bool openSoundAfterFirstFrame = kInBrowser;
    // Pictures are decoded on a worker thread where there are threads; without one a picture is
    // decoded when first drawn and the others between frames.
    bool decodePicturesInBackground = kHasThreads;
    // Files the program lacks come after the first frame (files/late_files.h), as in a page.
    bool filesComeLater = kInBrowser;
    // Above 0: every frame moves a pad's pointer for this many seconds instead of the real time
    // between frames.
    double fixedPadStep = 0;
};

const StartOptions& startOptions();
void setStartOptions(const StartOptions& options);

}  // namespace sdl_layer
