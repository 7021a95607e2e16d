/*
 * Checks that a recorded session plays out the same way again. The report is first read and
 * validated as a whole, then turned into a configuration with one mouse entry per frame, and the
 * game is run with a callback that compares screen and state digest after each frame. The first
 * mismatch leaves the run through an exception, so nothing after it is compared. Results go to
 * stdout, while problems with the report itself go to stderr.
 */
#include "replay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "game.h"
#include "state_digest.h"
#include "trace_json.h"

namespace {

struct ReportedFrame {
    std::string screen;
    int buttons = 0;
    int x = 0;
    int y = 0;
    std::string state;
};

// The seed stays empty if the report names none; if it names several, the last one counts.
struct Report {
    std::optional<std::uint64_t> seed;
    std::vector<ReportedFrame> frames;  // frame n at n - 1
};

// Carries a finished message out of readReport; replayReport prints it and returns 2.
struct ReportError {
    std::string message;
};

// Digests are later compared as text, so just one spelling is let in: 16 digits, lower case.
bool isDigest(const std::string& text) {
    if (text.size() != 16) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The report's own lines among whatever else the program printed: the seed, then frames 1, 2, ...
// with none missing. A frame the game did not run has no line; a line missing in the middle means
// the report is not the whole session.
Report readReport(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw ReportError{"cannot read report '" + path + "'"};
    Report report;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        // A report with Windows line ends would otherwise carry the '\r' into the line quoted in
        // an error.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = path + ":" + std::to_string(number);
        std::istringstream words(line);
        std::string tag, kind;
        if (!(words >> tag >> kind) || tag != "tirpa-progress") continue;
        if (kind == "seed") {
            std::string text;
            words >> text;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
            // For empty text the end pointer also stands on a terminator, so emptiness needs its
            // own test.
            if (text.empty() || *end != '\0') throw ReportError{where + ": the seed is not a whole number"};
            report.seed = seed;
            continue;
        }
        if (kind != "frame") continue;
        long frame = 0;
        ReportedFrame f;
        std::string screenWord, buttonsWord, pointerWord, stateWord, rest;
        // Expects 'tirpa-progress frame 1 screen NAME buttons 1 pointer 320 240 state' and a
        // digest. The labels are read as plain words and checked afterwards, so a missing field, a
        // wrong label, a bad number or an extra word all end in the same error.
        if (!(words >> frame >> screenWord >> f.screen >> buttonsWord >> f.buttons >> pointerWord >> f.x >> f.y >>
              stateWord >> f.state) ||
            screenWord != "screen" || buttonsWord != "buttons" || pointerWord != "pointer" || stateWord != "state" ||
            (words >> rest) || !isDigest(f.state))
            throw ReportError{where + ": not a frame line with its state: '" + line + "'"};
        // After frames 1 and 2 the list holds two entries and 3 is due, so a 4 is refused, and so
        // is a second session starting again at 1. This is what lets replayReport find frame n at
        // index n - 1.
        const long expected = static_cast<long>(report.frames.size()) + 1;
        if (frame != expected)
            throw ReportError{where + ": frame " + std::to_string(frame) + " where frame " + std::to_string(expected) +
                              " was due: the report is not one whole session"};
        if (f.buttons < 0 || f.buttons > 7) throw ReportError{where + ": buttons out of 0..7"};
        report.frames.push_back(f);
    }
    if (report.frames.empty()) throw ReportError{"no frame lines in '" + path + "'"};
    return report;
}

// Thrown from the frame callback to stop the game at once. The JSON is made before the throw
// because the game's state is at hand only inside the callback.
struct Divergence {
    int frame;
    std::string json;
};

}  // namespace

int replayReport(const std::string& path, std::optional<std::uint64_t> seed, headless::Config config) {
    Report report;
    try {
        report = readReport(path);
    } catch (const ReportError& error) {
        std::fprintf(stderr, "tirpa-trace: replay: %s\n", error.message.c_str());
        return 2;
    }
    if (!seed) seed = report.seed;
    if (!seed) {
        std::fprintf(stderr, "tirpa-trace: replay: '%s' names no seed (the game ran without TIRPA_SEED); give --seed\n",
                     path.c_str());
        return 2;
    }
    config.seed = *seed;
    // The callback takes one reported frame per call without checking the index, so it relies on
    // the run having no more frames than this.
    config.passes = static_cast<int>(report.frames.size());
    config.mouse.clear();
    for (std::size_t i = 0; i < report.frames.size(); ++i) {
        const ReportedFrame& f = report.frames[i];
        // Index 0 becomes pass 1, and each frame gets its own entry even if the mouse did not
        // move.
        config.mouse.push_back({static_cast<int>(i) + 1, f.x, f.y, f.buttons});
    }
    headless::configure(config);

    int pass = 0;
    try {
        runGame([&](const Game& game) {
            // The index is used before it goes up, so from here on the pass is the 1-based number
            // of the frame being compared.
            const ReportedFrame& f = report.frames[static_cast<std::size_t>(pass++)];
            if (screenName(game.shell.screen) != f.screen || stateDigestHex(game) != f.state) {
                std::string json;
                appendFrameJson(json, pass, game, false);
                throw Divergence{pass, json};
            }
        });
    } catch (const Divergence& d) {
        const ReportedFrame& f = report.frames[static_cast<std::size_t>(d.frame) - 1];
        std::printf("replay: frame %d differs: the game reported screen %s state %s after reading buttons %d "
                    "pointer %d %d; the replay has\n%s",
                    d.frame, f.screen.c_str(), f.state.c_str(), f.buttons, f.x, f.y, d.json.c_str());
        return 1;
    }
    // Every frame that ran has agreed at this point, but a game that stops early has still not
    // repeated the session, so it counts as a difference.
    if (pass != config.passes) {
        std::printf("replay: the replay ended after %d of the report's %d frames\n", pass, config.passes);
        return 1;
    }
    std::printf("replay: %d frames agree (seed %llu)\n", pass, static_cast<unsigned long long>(*seed));
    return 0;
}
