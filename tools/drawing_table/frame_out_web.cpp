// The page: the same frame drawn on every animation frame, and a line on the program's standard
// error (the page's Module.printErr) for the first frame shown and for the first in which every
// call drew (every picture had come): the test reads the canvas after that one.
#include <cstdio>

#include "frame_out.h"

namespace drawing_table {

namespace {

bool gWhole = false;

}  // namespace

bool readArguments(int, char**) { return true; }

bool frameShown(int frame, int missed) {
    if (frame == 0) std::fprintf(stderr, "drawing table: frame 0 shown, %d calls did not draw\n", missed);
    if (missed == 0 && !gWhole) {
        gWhole = true;
        std::fprintf(stderr, "drawing table: frame %d drawn whole\n", frame);
    }
    return true;
}

int exitStatus() { return 0; }

}  // namespace drawing_table
