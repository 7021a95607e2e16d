// tirpa-soak: the real game on the headless platform for a long time under random mouse play,
//   tirpa-soak [--seed S] [--passes N] [--immortal] [--dir DIR]
// Mouse play is generated from the seed: clicks through the title and result screens, sweeps with
// the left button held, right-button presses, still spells and pointers far outside the window.
// With --immortal the archer's lives are topped up after every frame and the boss's hit points too,
// so runs reach the boss and its fight lasts as long as the soak (spent enemies drift far away).
// Prints a digest of every frame's full state, so two runs with the same seed can be compared.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "headless.h"
#include "random.h"
#include "game.h"
#include "trace_json.h"

namespace {

std::vector<headless::MouseLine> randomPlay(std::uint64_t seed, int passes) {
    RandomGenerator random(seed);
    std::vector<headless::MouseLine> lines;
    int pass = 1;
    while (pass <= passes) {
        const int phase = random.upTo(9);
        const int length = 1 + random.upTo(phase == 0 ? 2000 : 300);
        headless::MouseLine line;
        line.pass = pass;
        if (phase <= 1) {  // still, maybe far outside the window
            line.x = random.upTo(4000) - 2000;
            line.y = random.upTo(4000) - 2000;
        } else {
            line.x = random.upTo(700) - 30;
            line.y = random.upTo(540) - 30;
        }
        line.buttons = random.upTo(phase >= 7 ? 7 : 1);
        lines.push_back(line);
        // Releases now and then, so clicks reach the title and result screens.
        if (random.upTo(3) == 0) {
            line.pass = pass + 1;
            line.buttons = 0;
            lines.push_back(line);
            ++pass;
        }
        pass += length;
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    int passes = 100000;
    bool immortal = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (option == "--passes" && i + 1 < argc) passes = std::atoi(argv[++i]);
        else if (option == "--immortal") immortal = true;
        else if (option == "--dir" && i + 1 < argc) {
            if (chdir(argv[++i]) != 0) return 2;
        } else {
            std::fprintf(stderr, "usage: tirpa-soak [--seed S] [--passes N] [--immortal] [--dir DIR]\n");
            return 2;
        }
    }
    headless::Config config;
    config.passes = passes;
    config.seed = seed;
    config.recordCalls = true;
    config.mouse = randomPlay(seed, passes);
    headless::configure(config);

    std::uint64_t digest = 1469598103934665603ULL;  // FNV-1a over every frame's state and calls
    long runs = 0, bossFrames = 0;
    std::int64_t farthest = 0;
    std::string line;
    int pass = 0;
    const int exitCode = runGame([&](Game& game) {
        ++pass;
        line.clear();
        appendFrameJson(line, pass, game, true);
        for (unsigned char c : line) digest = (digest ^ c) * 1099511628211ULL;
        PlayWorld& w = game.world;
        if (game.shell.screen == ScreenState::Play) {
            if (w.frameCounter == 1) ++runs;
            if (w.enemies[0].kind == EnemyKind::Boss) ++bossFrames;
            for (const Enemy& e : w.enemies) farthest = std::max(farthest, -static_cast<std::int64_t>(e.x));
            if (immortal) {
                if (w.player.lives < 3) w.player.lives = 5;
                if (w.enemies[0].kind == EnemyKind::Boss && isLive(w.enemies[0])) w.enemies[0].hitPoints = 500;
            }
        }
    });
    std::printf("soak seed %llu: %d frames, %ld runs, %ld frames with the boss in, farthest enemy %lld px left, "
                "digest %016llx, exit %d\n",
                static_cast<unsigned long long>(seed), pass, runs, bossFrames, static_cast<long long>(farthest),
                static_cast<unsigned long long>(digest), exitCode);
    return exitCode == 0 ? 0 : 1;
}
