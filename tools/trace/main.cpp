// tirpa-trace: the real game on the headless platform, one JSON line per frame.
//
//   tirpa-trace [--passes N] [--seed S] [--random LIST | --random-file FILE] [--mouse FILE]
//               [--dir DIR] [--every K] [--calls] [--fail-init]
//   tirpa-trace --replay REPORT [--seed S] [--dir DIR]
//
// --help lists the options; the README describes them and the output in full.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "command_line.h"
#include "headless.h"
#include "game.h"
#include "replay.h"
#include "trace_json.h"

namespace {

constexpr const char* kProgram = "tirpa-trace";

constexpr const char* kHelp =
    "Usage: tirpa-trace [--passes N] [--seed S] [--random LIST | --random-file FILE] [--mouse FILE]\n"
    "                   [--dir DIR] [--every K] [--calls] [--fail-init]\n"
    "       tirpa-trace --replay REPORT [--seed S] [--dir DIR]\n"
    "Runs the game on the headless platform and prints the state after each frame as one JSON\n"
    "object per line, then {\"exit\": CODE}. Same arguments, same output.\n"
    "\n"
    "  --passes N     the window is reported closed after N frames (default 600)\n"
    "  --seed S       seed of the random generator (default 1)\n"
    "  --random LIST  comma-separated numbers RandomUpTo returns first; one out of range ends\n"
    "                 the tool with status 2\n"
    "  --random-file FILE\n"
    "                 the same numbers from a file, for lists too long for a command line:\n"
    "                 separated by commas, spaces or line breaks ('#' starts a comment)\n"
    "  --mouse FILE   lines PASS X Y BUTTONS ('#' starts a comment): from frame PASS on the\n"
    "                 pointer is at (X, Y) with BUTTONS held (bit 0 left, 1 right, 2 middle)\n"
    "  --dir DIR      the working folder, where graphic/ and sound/ are looked for\n"
    "  --every K      print every K-th frame (default 1); the last frame is always printed\n"
    "  --calls        add every platform call of each frame\n"
    "  --fail-init    the platform fails to start\n"
    "  --replay REPORT\n"
    "                 runs the session the real game reported (its TIRPA_PROGRESS lines, with\n"
    "                 TIRPA_SEED set) again and compares each frame's screen and state; exit\n"
    "                 status 0 when all agree, 1 at the first that differs, 2 for a bad report\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n";

// Does not return, so the parsers can call it in the middle of a check and carry on as if the
// value were good.
[[noreturn]] void fail(const std::string& message) { std::exit(reportUsageError(kProgram, message)); }

// strtoll stops at the first character it can't use, so the end must be the terminator: '12'
// passes, '12x' does not. It sets errno on overflow but never clears it, hence the reset before
// the call. The value may have been written even when the result is false.
bool parseWhole(const std::string& text, long long& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

// The range is checked in long long before the cast, so 3000000000 is refused rather than cut down
// to an int; both bounds must therefore fit in an int. The option text only starts the error
// message, which lets the file readers pass a path and line number instead.
int parseInt(const std::string& option, const std::string& text, long long low, long long high) {
    long long value = 0;
    if (!parseWhole(text, value) || value < low || value > high)
        fail(option + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
             ", not '" + text + "'");
    return static_cast<int>(value);
}

// An empty item, as in '4,,7', reaches parseInt as empty text and is refused. Empty text as a
// whole gives an empty list.
std::vector<int> parseRandomList(const std::string& text) {
    std::vector<int> values;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ','))
        values.push_back(parseInt("--random", item, -2147483647LL - 1, 2147483647LL));
    return values;
}

// The numbers of --random from a file: the same list, split over lines as it comes.
std::vector<int> readRandomFile(const std::string& path) {
    std::ifstream file(path);
    // On some systems a directory opens like a file and only fails when read, so it is ruled out
    // here by name.
    if (!file || std::filesystem::is_directory(path)) fail("cannot read random file '" + path + "'");
    std::vector<int> values;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // Commas become blanks before the split, so '3,,4' is two numbers here, while --random
        // refuses it.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        for (std::string word; fields >> word;)
            values.push_back(parseInt(path + ":" + std::to_string(number), word, -2147483647LL - 1, 2147483647LL));
    }
    // The loop above stops at the end of the file and at a read error alike. This tells them
    // apart, so that a list cut short is not taken for the whole one.
    if (file.bad()) fail("cannot read random file '" + path + "'");
    return values;
}

// Comments are cut off first, then blank lines are skipped, but they still count towards the line
// number in messages. The first bad line ends the tool, so a returned list is complete and in
// order of pass.
std::vector<headless::MouseLine> readMouseFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) fail("cannot read mouse file '" + path + "'");
    std::vector<headless::MouseLine> lines;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        if (words.empty()) continue;
        const std::string where = path + ":" + std::to_string(number);
        if (words.size() != 4) fail(where + ": expected PASS X Y BUTTONS");
        headless::MouseLine m;
        // Passes start at 1 because the frame count in main does too.
        m.pass = parseInt(where + " PASS", words[0], 1, 2147483647LL);
        m.x = parseInt(where + " X", words[1], -2147483647LL - 1, 2147483647LL);
        m.y = parseInt(where + " Y", words[2], -2147483647LL - 1, 2147483647LL);
        m.buttons = parseInt(where + " BUTTONS", words[3], 0, 7);
        // Equal passes are accepted: 5, 5, 9 is fine, while 5 followed by 4 is refused.
        if (!lines.empty() && m.pass < lines.back().pass) fail(where + ": passes must not go backwards");
        lines.push_back(m);
    }
    return lines;
}

}  // namespace

// Options take effect in the order given, and a repeated one replaces the earlier value. The
// random and mouse files are read during this loop, before the change of directory, so their
// relative paths start from the folder the tool was called in.
int main(int argc, char** argv) {
#if defined(_WIN32)
    // Lines end in '\n' alone, as on every other system: the output is compared byte for byte.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    headless::Config config;
    config.recordCalls = false;
    std::string dir;
    int every = 1;
    std::string replay;
    std::optional<std::uint64_t> seedGiven;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Moves the loop's own index on to the value, so the next round starts after it. An option
        // at the very end of the line has no value and ends the tool.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail(option + " needs a value");
            return argv[++i];
        };
        if (option == "--passes") config.passes = parseInt(option, value(), 0, 2147483647LL);
        else if (option == "--seed") {
            const std::string text = value();
            long long seed = 0;
            if (!parseWhole(text, seed)) fail("--seed takes a whole number, not '" + text + "'");
            // A negative seed is allowed and wraps modulo 2^64: -1 becomes 18446744073709551615.
            config.seed = static_cast<std::uint64_t>(seed);
            // Kept apart from the configuration, whose seed has a default: a replay must know
            // whether one was really given, since only then does it override the report's.
            seedGiven = config.seed;
        } else if (option == "--replay") replay = std::filesystem::absolute(value()).string();
        else if (option == "--random") config.randomScript = parseRandomList(value());
        else if (option == "--random-file") config.randomScript = readRandomFile(value());
        else if (option == "--mouse") config.mouse = readMouseFile(value());
        else if (option == "--dir") dir = value();
        else if (option == "--every") every = parseInt(option, value(), 1, 2147483647LL);
        else if (option == "--calls") config.recordCalls = true;
        else if (option == "--fail-init") config.failInit = true;
        else if (option == "-h" || option == "--help") return std::fputs(kHelp, stdout) < 0;
        else if (option == "--version") return std::printf("%s %s\n", kProgram, programVersion()) < 0;
        else fail("unknown option '" + option + "'");
    }
    // The replay report is opened only after this step, which is why its path was made absolute
    // while parsing.
    if (!dir.empty() && chdir(dir.c_str()) != 0) fail("cannot enter directory '" + dir + "'");

    // A replay takes the place of the normal run, so --every has no effect on it. The
    // configuration is passed on as parsed, and the replay then sets the seed, passes and mouse
    // itself.
    if (!replay.empty()) {
        const int status = replayReport(replay, seedGiven, config);
        // Output is buffered, so a full disk may show up only at the flush; it then overrides even
        // a successful comparison.
        return std::fflush(stdout) == 0 ? status : 1;
    }

    headless::configure(config);
    std::string out;
    // Only hands the text to stdio, which has a buffer of its own; the real flush to the system is
    // a separate call at each exit.
    auto flush = [&out]() {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    };
    const int passes = config.passes;
    const bool withCalls = config.recordCalls;
    int pass = 0;
    int exitCode = 0;
    try {
        exitCode = runGame([&](const Game& game) {
            ++pass;
            // With --every 10 and 25 passes, this prints frames 10, 20 and 25.
            if (pass % every == 0 || pass == passes) appendFrameJson(out, pass, game, withCalls);
            // Lines are gathered and written in batches of a little over 65536 bytes, so memory
            // stays bounded on long runs.
            if (out.size() > (1U << 16)) flush();
        });
    } catch (const headless::RandomScriptError& error) {
        // The frames finished before the error are still written, and ahead of the message. No
        // exit line follows them, so a reader can tell that the run was cut off.
        flush();
        std::fflush(stdout);
        std::fprintf(stderr, "tirpa-trace: %s\n", error.what());
        return kUsageErrorStatus;
    }
    // The game's exit code goes into the output only. The tool's own status says whether the
    // output could be written, so a run with --fail-init can still end with 0.
    out += "{\"exit\":" + std::to_string(exitCode) + "}\n";
    flush();
    return std::fflush(stdout) == 0 ? 0 : 1;
}
