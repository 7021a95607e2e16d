// What the program tells a watching test about its run, when TIRPA_PROGRESS is set: after every
// presented frame one line on stderr,
//     tirpa-progress frame 12 screen Title buttons 1 pointer 320 240
// the frame's number (1 is the first frame presented), the screen the game is on after it, and the
// mouse buttons and pointer the frame read. Tests wait on these lines instead of on the clock.
//
// Only the program's entry includes this: the game library itself never prints.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform.h"
#include "game.h"

// Nothing to watch unless the variable is set.
inline FrameObserver progressReport() {
    if (std::getenv("TIRPA_PROGRESS") == nullptr) return {};
    return [frame = 0L](Game& game) mutable {
        // The mouse is read once per frame, before the frame: these are the values it used.
        int x = 0;
        int y = 0;
        ReadMousePosition(&x, &y);
        const std::string line = "tirpa-progress frame " + std::to_string(++frame) + " screen " +
                                 screenName(game.shell.screen) + " buttons " + std::to_string(ReadMouseButtons()) +
                                 " pointer " + std::to_string(x) + " " + std::to_string(y) + "\n";
        std::fputs(line.c_str(), stderr);  // one write: whole lines, even beside the platform's own
    };
}
