// What the program tells a watching test about its run, when TIRPA_PROGRESS is set: after every
// presented frame one line on stderr,
//     tirpa-progress frame 12 screen Title buttons 1 pointer 320 240 state 0123456789abcdef
// the frame's number (1 is the first frame presented), the screen the game is on after it, the
// mouse buttons and pointer the frame read, and the digest of the state the frame left
// (state_digest.h). Tests wait on these lines instead of on the clock. With TIRPA_SEED set as
// well, a first line `tirpa-progress seed N` names the random generator's seed: with it the lines
// are a session that `tirpa-trace --replay` runs again.
//
// Only the program's entry includes this: the game library itself never prints.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform.h"
#include "game.h"
#include "random.h"
#include "state_digest.h"

// The frame's line, without its newline, from the buttons and pointer the frame read.
inline std::string progressLine(long frame, const Game& game, int buttons, int x, int y) {
    return "tirpa-progress frame " + std::to_string(frame) + " screen " + screenName(game.shell.screen) +
           " buttons " + std::to_string(buttons) + " pointer " + std::to_string(x) + " " + std::to_string(y) +
           " state " + stateDigestHex(game);
}

// Nothing to watch unless the variable is set.
inline FrameObserver progressReport() {
    if (std::getenv("TIRPA_PROGRESS") == nullptr) return {};
    if (const std::optional<std::uint64_t> seed = seedFromEnvironment())
        std::fputs(("tirpa-progress seed " + std::to_string(*seed) + "\n").c_str(), stderr);
    return [frame = 0L](Game& game) mutable {
        // The mouse is read once per frame, before the frame: these are the values it used.
        int x = 0;
        int y = 0;
        ReadMousePosition(&x, &y);
        const std::string line = progressLine(++frame, game, ReadMouseButtons(), x, y) + "\n";
        std::fputs(line.c_str(), stderr);  // one write: whole lines, even beside the platform's own
    };
}
