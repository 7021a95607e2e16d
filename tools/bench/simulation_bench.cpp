// Frames per second of the game on the headless platform: start-up, then play frames driven by a
// mouse that clicks into play, sweeps the field and holds both buttons, again and again, nothing
// recorded and nothing printed but the figures.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "headless.h"
#include "game.h"

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::atoi(argv[1]) : 3000000;
    headless::Config config;
    config.passes = passes;
    config.recordCalls = false;
    config.seed = 12345;
    // A press every 200 frames gets through every title and result screen; in between the pointer
    // sweeps the field with the left button held and now and then the right one.
    for (int pass = 1; pass <= passes; pass += 20) {
        const int step = pass / 20;
        const int buttons = step % 10 == 0 ? 0 : (step % 37 == 0 ? 3 : 1);
        config.mouse.push_back({pass, 40 + (step * 53) % 560, 40 + (step * 97) % 400, buttons});
    }
    headless::configure(config);
    long playFrames = 0;
    const auto start = std::chrono::steady_clock::now();
    const int exitCode = runGame([&](const Game& game) {
        if (game.shell.screen == ScreenState::Play) ++playFrames;
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("simulation: %d frames (%ld of play) in %.3f s: %.0f frames per second, exit %d\n", passes,
                playFrames, seconds, passes / seconds, exitCode);
    return exitCode == 0 ? 0 : 1;
}
