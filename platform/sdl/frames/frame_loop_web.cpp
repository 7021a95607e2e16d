// The frames in a web page: the browser calls pageTick on every animation frame
// (requestAnimationFrame), and the page has its turn between them.
#include <emscripten.h>

#include "frame_loop.h"

namespace sdl_layer {
namespace {

void tick(void* loop) {
    if (pageTick(*static_cast<const FrameLoop*>(loop))) return;
    emscripten_cancel_main_loop();
    delete static_cast<const FrameLoop*>(loop);
}

}  // namespace
}  // namespace sdl_layer

using namespace sdl_layer;

// The first frame goes at once, so that the browser shows it at its next paint rather than one
// animation frame later. Then the browser calls tick on its animation frames (fps 0), whatever
// the display's rate, and unwinds the caller's stack: RunFrames does not return.
void RunFrames(FrameStep step, FramesEnd end, void* context) {
    auto* loop = new FrameLoop{step, end, context};
    if (!pageTick(*loop)) {
        delete loop;
        return;
    }
    emscripten_set_main_loop_arg(tick, loop, 0, 1);
}
