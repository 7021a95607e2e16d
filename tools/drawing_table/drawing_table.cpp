// The drawing table's program: the game's set-up of the screen, the table's pictures loaded as the
// game loads its own, and the same frame drawn on every frame until frame_out says it is done.
// The page's own files (index.html) are beside this in tools/drawing_table/.
#include <cstdio>

#include "cases.h"
#include "frame_out.h"
#include "platform.h"

namespace {

// On the heap: in a web page the frames outlive main's stack.
struct Run {
    drawing_table::Pictures pictures;
    int frame = 0;
};

bool step(void* context) {
    Run& run = *static_cast<Run*>(context);
    const int missed = drawing_table::drawFrame(run.pictures);
    PresentFrame();
    const bool more = drawing_table::frameShown(run.frame++, missed);
    return ProcessMessages() == 0 && more;
}

void end(void* context) {
    ShutdownPlatform();
    delete static_cast<Run*>(context);
}

}  // namespace

int main(int argc, char** argv) {
    if (!drawing_table::readArguments(argc, argv)) return 2;
    ChangeWindowMode(1);
    SetWindowTitle("Tirpa & Brumli: the drawing table");
    SetLogFileOutput(0);
    if (InitPlatform() == -1) {
        std::fprintf(stderr, "drawing table: the platform did not start\n");
        return 1;
    }
    SetScreenMode(drawing_table::kFrameWidth, drawing_table::kFrameHeight, 24, 60);
    SetDrawTargetBackBuffer(kBackBuffer);
    auto* run = new Run;
    if (!drawing_table::loadPictures(run->pictures)) {
        std::fprintf(stderr, "drawing table: a picture or the font could not be had\n");
        end(run);
        return 1;
    }
    RunFrames(step, end, run);
    return drawing_table::exitStatus();
}
