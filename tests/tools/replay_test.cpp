// tirpa-trace --replay: a session as the game reports it, run again on the headless platform. A
// faithful report agrees to its last frame; a report whose platform handed the game other input
// than it reported, or another seed, is caught at the first frame that went another way.
#include <fstream>
#include <functional>

#include "progress_report.h"
#include "support/headless_fixture.h"
#include "trace_command.h"

namespace {

constexpr std::uint64_t kSeed = 5;
constexpr int kFrames = 900;

// Into play at frame 12, then steering about with the left button held from frame 60, the right
// button at 400: arrows, enemies, their shots and the special attack all come into it.
std::vector<headless::MouseLine> sessionMouse() {
    std::vector<headless::MouseLine> mouse = {{1, 320, 240, 0}, {12, 200, 200, 1}, {13, 200, 200, 0}};
    for (int pass = 60; pass <= kFrames; pass += 23)
        mouse.push_back({pass, 100 + pass * 7 % 400, 60 + pass * 13 % 360, pass >= 400 && pass < 403 ? 3 : 1});
    return mouse;
}

// The report the game prints of a session on the headless platform, each frame's line passed
// through `tell` (a faulty platform reports something else than it gave).
std::vector<std::string> recordSession(const std::function<std::string(long, const std::string&)>& tell) {
    headless::Config config;
    config.seed = kSeed;
    config.mouse = sessionMouse();
    config.passes = kFrames;
    config.recordCalls = false;
    headless::configure(config);
    std::vector<std::string> lines = {"tirpa-progress seed " + std::to_string(kSeed)};
    long frame = 0;
    std::size_t next = 0;
    headless::MouseLine read;
    runGame([&](Game& game) {
        // What the frame read: after its PresentFrame the headless platform already gives the next.
        for (++frame; next < config.mouse.size() && config.mouse[next].pass <= frame; ++next) read = config.mouse[next];
        lines.push_back(tell(frame, progressLine(frame, game, read.buttons, read.x, read.y)));
    });
    return lines;
}

// The line with the pointer's x moved by dx.
std::string pointerMovedBy(const std::string& line, int dx) {
    const std::size_t x = line.find(" pointer ") + 9;
    const std::size_t end = line.find(' ', x);
    return line.substr(0, x) + std::to_string(std::stoi(line.substr(x, end - x)) + dx) + line.substr(end);
}

void write(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << '\n';
}

}  // namespace

TEST(Replay, AFaithfulSessionAgreesToItsLastFrame) {
    ScratchCatalogue files;
    std::vector<std::string> report = recordSession([](long, const std::string& line) { return line; });
    // The program's other messages between the report's lines are no part of it.
    report.insert(report.begin() + 40, "INFO: some message of the platform's own");
    ASSERT_NE(report[500].find("screen Play"), std::string::npos) << report[500];
    write("session.txt", report);
    const Result r = trace("--replay session.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"replay: 900 frames agree (seed 5)"}));
}

TEST(Replay, CatchesTheFirstFrameThatWentAnotherWay) {
    ScratchCatalogue files;
    struct Case {
        const char* what;
        std::function<std::string(long, const std::string&)> tell;
        std::string args;
        std::string firstDifference;
    } cases[] = {
        {"the platform reports one pointer and hands the game another",
         [](long frame, const std::string& line) { return frame == 300 ? pointerMovedBy(line, 9) : line; }, "",
         "replay: frame 300 differs: "},
        {"the replay given another seed than the session's",
         [](long, const std::string& line) { return line; }, " --seed 6", "replay: frame "},
    };
    for (const Case& c : cases) {
        write("session.txt", recordSession(c.tell));
        const Result r = trace("--replay session.txt" + c.args);
        EXPECT_EQ(r.status, 1) << c.what;
        ASSERT_FALSE(r.lines.empty()) << c.what;
        EXPECT_TRUE(r.lines[0].starts_with(c.firstDifference)) << c.what << ": " << r.lines[0];
        EXPECT_TRUE(contains(r.lines[0], "the game reported screen ")) << r.lines[0];
        // Then the replay's frame in full, with its own digest.
        ASSERT_EQ(r.lines.size(), 2U) << c.what;
        EXPECT_TRUE(r.lines[1].starts_with("{\"pass\":")) << r.lines[1];
        EXPECT_TRUE(contains(r.lines[1], ",\"state\":\"")) << r.lines[1];
    }
}

TEST(Replay, RefusesWhatIsNotOneWholeSession) {
    ScratchCatalogue files;
    const std::vector<std::string> whole = recordSession([](long, const std::string& line) { return line; });
    auto without = [&](std::size_t index) {
        std::vector<std::string> lines = whole;
        lines.erase(lines.begin() + static_cast<long>(index));
        return lines;
    };
    std::vector<std::string> oldLines = whole;
    for (std::string& line : oldLines)
        if (const auto at = line.find(" state "); at != std::string::npos) line.erase(at);
    const struct {
        const char* what;
        std::vector<std::string> report;
        std::string args;
        int status;
    } cases[] = {
        {"a frame missing in the middle", without(300), "", 2},
        {"no seed", without(0), "", 2},
        {"no seed, but one given", without(0), " --seed 5", 0},
        {"lines without their state", oldLines, "", 2},
        {"no frame at all", {whole[0]}, "", 2},
    };
    for (const auto& c : cases) {
        write("session.txt", c.report);
        EXPECT_EQ(trace("--replay session.txt" + c.args).status, c.status) << c.what;
    }
    EXPECT_EQ(trace("--replay no-such-report.txt").status, 2);
}
