// The command lines of tirpa-brumli and tirpa-trace, run as a shell runs them. Every case runs with
// no display at all: a program that tried to open a window would end with 255 and say so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Starts the real programs as child processes and compares their exit status, stdout and stderr
// with a table of cases. run() forks, sends both streams to files, waits for the child and then
// reads the files back into this record, whose status stays -1 unless the child ended by itself.
// The parameterised test goes through the table, and a last test uses run() again to hold the
// game's help text against the manual page.
struct Output {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so callers notice it only through the
// text they miss.
std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Files take output of any length, where a pipe nobody reads until the child ends could fill up
// and block it. Calls within one process reuse the same two names, and O_TRUNC clears what the
// last call left. If fork or waitpid fails, the untouched result with status -1 comes back.
Output run(const std::string& program, const std::vector<std::string>& args) {
    // ctest runs the cases side by side: each test process gets files of its own.
    const std::string stem = testing::TempDir() + "command-line-" + std::to_string(getpid());
    const std::string outPath = stem + ".out";
    const std::string errPath = stem + ".err";
    const pid_t pid = fork();
    if (pid == 0) {
        // Changed in the child only, so the test process keeps its own environment. The dummy
        // driver keeps SDL away from the sound device.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // _exit skips the exit handlers and the buffered output that the child inherited from the
        // test process.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
        // execv wants the program's own name first and a null pointer last. The pointers lead into
        // strings that live until the program is replaced.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // execv returns only when it fails, so a program that could not be started shows up as
        // status 127.
        _exit(127);
    }
    Output result;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return result;
    // A child killed by a signal gives -1, which no case expects, so a crash cannot pass for an
    // ordinary exit.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readAll(outPath);
    result.err = readAll(errPath);
    return result;
}

#if defined(TIRPA_BRUMLI)
const std::string kGame = TIRPA_BRUMLI;
#else
const std::string kGame;  // a build without the SDL game: its cases are skipped
#endif
const std::string kTrace = TIRPA_TRACE;

struct Case {
    const char* name;
    // Refers to kGame or kTrace instead of holding a copy; the cases gtest copies still point at
    // those two strings.
    const std::string& program;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> outHas;  // empty: nothing on stdout
    std::string err;                  // the exact stderr; "*" for any one line
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const std::string kUsage = "Usage: tirpa-brumli [OPTION]...\n";
const std::vector<std::string> kTraceOptions = {"Usage: tirpa-trace", "--passes N", "--seed S", "--random LIST",
                                                "--mouse FILE", "--dir DIR", "--every K", "--calls",
                                                "--fail-init", "--help", "--version"};

// Has to stay below the strings and lists it uses: objects in one file are built in the order they
// are defined, and the table copies kUsage and kTraceOptions while it is built.
const Case kCases[] = {
    {"GameHelp", kGame, {"--help"}, 0, {kUsage, "--fullscreen", "--mute", "F11", "Alt+Enter", "Esc", "Pause", "Touchscreen:", "Gamepad:", "Start", "graphic/", "sound/"}, ""},
    {"GameShortHelp", kGame, {"-h"}, 0, {kUsage}, ""},
    {"GameVersion", kGame, {"--version"}, 0, {"tirpa-brumli " TB_VERSION "\n"}, ""},
    {"GameUnknownOption", kGame, {"--bogus"}, 2, {}, "tirpa-brumli: unknown option '--bogus' (try 'tirpa-brumli --help')\n"},
    {"GameStrayWord", kGame, {"level2"}, 2, {}, "tirpa-brumli: unknown option 'level2' (try 'tirpa-brumli --help')\n"},
    {"GameUnknownAfterAGoodOne", kGame, {"--mute", "-x"}, 2, {}, "tirpa-brumli: unknown option '-x' (try 'tirpa-brumli --help')\n"},
    // The game's own options are taken and the game starts: here it finds no display.
    {"GameMute", kGame, {"--mute"}, 255, {}, "*"},
    {"GameFullscreenMute", kGame, {"--fullscreen", "--mute"}, 255, {}, "*"},
    {"TraceHelp", kTrace, {"--help"}, 0, kTraceOptions, ""},
    {"TraceShortHelp", kTrace, {"-h"}, 0, {"Usage: tirpa-trace"}, ""},
    {"TraceVersion", kTrace, {"--version"}, 0, {"tirpa-trace " TB_VERSION "\n"}, ""},
    {"TraceUnknownOption", kTrace, {"--bogus"}, 2, {}, "tirpa-trace: unknown option '--bogus' (try 'tirpa-trace --help')\n"},
    {"TraceBadValue", kTrace, {"--every", "0"}, 2, {}, "tirpa-trace: --every takes a whole number from 1 to 2147483647, not '0' (try 'tirpa-trace --help')\n"},
};

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, EndsWithItsStatusAndSaysWhatItShould) {
    const Case& c = GetParam();
    if (c.program.empty()) GTEST_SKIP() << "built without the SDL game";
    const Output r = run(c.program, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    // With an empty list the loop below checks nothing, so silence on stdout needs a test of its
    // own.
    if (c.outHas.empty()) {
        EXPECT_EQ(r.out, "");
    }
    for (const std::string& part : c.outHas) EXPECT_NE(r.out.find(part), std::string::npos) << part << " in\n" << r.out;
    if (c.err == "*") {
        // One line without "unknown" in it means the options were accepted and the program stopped
        // for some other reason.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.find("unknown"), std::string::npos) << r.err;
    } else {
        EXPECT_EQ(r.err, c.err);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Long options in a text ("--" and a lower-case word); the manual page writes each dash as "\-".
std::set<std::string> longOptions(std::string text) {
    // Has to come first: in "\-\-mute" the dashes are not neighbours until the backslashes are
    // gone and "--mute" is left.
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
    auto wordChar = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
    std::set<std::string> options;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at)) {
        std::size_t end = at + 2;
        if (end < text.size() && text[end] >= 'a' && text[end] <= 'z') {
            while (end < text.size() && wordChar(text[end])) ++end;
            options.insert(text.substr(at, end - at));
        }
        // Going on from the end of the match moves at least two characters each time, so the
        // search finishes even on a long rule of dashes.
        at = end;
    }
    return options;
}

TEST(GameHelp, NamesTheSameOptionsAsTheManualPage) {
    if (kGame.empty()) GTEST_SKIP() << "built without the SDL game";
    const std::set<std::string> inHelp = longOptions(run(kGame, {"--help"}).out);
    // The fixed set keeps two empty results from agreeing: a game that failed to start or a manual
    // page that could not be read fails here or in the next check.
    EXPECT_EQ(inHelp, (std::set<std::string>{"--fullscreen", "--mute", "--help", "--version"}));
    EXPECT_EQ(longOptions(readAll(MANUAL_PAGE)), inHelp);
}

}  // namespace
