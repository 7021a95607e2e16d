// The page: the same frame shown on every animation frame, and a line on the program's standard
// error (the page's Module.printErr) once the first is shown.
#include <cstdio>

#include "frame_out.h"

namespace drawing_table {

bool readArguments(int, char**) { return true; }

bool frameShown(int frame) {
    if (frame == 0) std::fprintf(stderr, "drawing table: frame drawn\n");
    return true;
}

int exitStatus() { return 0; }

}  // namespace drawing_table
