// No display, no game: SDL's silent fallback to an invisible driver counts as a failed start,
// unless that driver was asked for.
#include "video/video_driver.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. runProbe copies the list to build the environment
// of its child process.
extern char** environ;

using namespace sdl_layer;

namespace {

struct DriverCase {
    const char* name;
    const char* driver;
    const char* requested;
    bool refused;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo(const DriverCase& c, std::ostream* out) { *out << c.name; }

class InvisibleDriver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(InvisibleDriver, RefusedUnlessRequested) {
    const DriverCase& c = GetParam();
    EXPECT_EQ(isUnrequestedInvisibleDriver(c.driver, c.requested), c.refused);
}

// Asking for x11 does not excuse ending up on offscreen, while a name inside a comma-separated
// list or in other letter case does count as asked for. No driver at all is refused too. The case
// names become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvisibleDriver,
    ::testing::Values(DriverCase{"offscreenFallback", "offscreen", nullptr, true},
                      DriverCase{"dummyFallback", "dummy", nullptr, true},
                      DriverCase{"otherRequested", "offscreen", "x11", true},
                      DriverCase{"x11", "x11", nullptr, false},
                      DriverCase{"wayland", "wayland", nullptr, false},
                      DriverCase{"dummyRequested", "dummy", "dummy", false},
                      DriverCase{"requestedInList", "offscreen", "x11, offscreen", false},
                      DriverCase{"requestedOtherCase", "dummy", "DUMMY", false},
                      DriverCase{"noDriver", nullptr, nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ProbeResult {
    // Stays -1 when the pipe could not be made or the probe did not exit normally, which matches
    // no status the tests expect.
    int status = -1;
    std::string errors;
};

// Runs the probe (InitPlatform, then ShutdownPlatform) with the display and driver variables
// replaced by `settings`.
ProbeResult runProbe(const std::vector<std::string>& settings) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // rfind with position 0 can match at the very start alone, which makes it a prefix test;
        // the "=" keeps longer variable names out.
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("SDL_AUDIODRIVER=", 0) == 0)
            continue;
        environment.push_back(entry);
    }
    environment.push_back("SDL_AUDIODRIVER=dummy");
    environment.insert(environment.end(), settings.begin(), settings.end());
    std::vector<char*> envp;
    // The pointers are taken once the list of strings is complete, because a later push_back could
    // move the strings and leave them dangling.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    // The environment is built before the fork, so the child has nothing left to allocate and goes
    // straight to execve.
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        char* argv[] = {const_cast<char*>(TB_INIT_PROBE), nullptr};
        execve(TB_INIT_PROBE, argv, envp.data());
        // Reached when execve fails. _exit skips the exit handlers and the buffered output
        // inherited from the test process, and 127 differs from the 0 and 1 the tests expect.
        _exit(127);
    }
    // While the parent held a write end open, the read loop would never see the end of the output.
    close(pipeEnds[1]);
    ProbeResult result;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) result.errors.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after reading: a child blocked on a full pipe could not exit, and both sides
    // would hang.
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(InitPlatformWithoutDisplay, FailsWithOneLineSayingWhy) {
    const ProbeResult r = runProbe({});
    EXPECT_EQ(r.status, 1);
    // The whole of stderr is compared, so a second line from anywhere fails the test as well.
    EXPECT_EQ(r.errors, "tirpa-brumli: no display: set DISPLAY or WAYLAND_DISPLAY\n");
}

TEST(InitPlatformWithoutDisplay, StartsOnTheDummyDriverWhenAskedFor) {
    const ProbeResult r = runProbe({"SDL_VIDEODRIVER=dummy"});
    EXPECT_EQ(r.status, 0) << r.errors;
}

TEST(InitPlatformWithoutDisplay, StartsOnTheOffscreenDriverWhenAskedFor) {
    const ProbeResult r = runProbe({"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(r.status, 0) << r.errors;
}

}  // namespace
