// tirpa-trace: its options, its output and its determinism.
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "support/headless_fixture.h"
#include "trace_command.h"

TEST(Trace, OneLinePerFrameThenTheExitCode) {
    ScratchCatalogue files;
    const Result r = trace("--passes 5");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 6U);
    EXPECT_TRUE(contains(r.lines[0], R"({"pass":1,"screen":"Title","frameCounter":1,"mouseButtons":0,)"));
    EXPECT_TRUE(contains(r.lines[4], R"("pass":5,)"));
    EXPECT_TRUE(contains(r.lines[0], R"("enemies":[{"active":0,"kind":0,"x":-64,"y":-64,"startX":0,)"));
    EXPECT_TRUE(contains(r.lines[0], R"("item":{"active":0,"kind":0,"x":0,"y":0,"vx":0,"hitRadius":0},"specialTimer":0,"backgroundScroll":0,"state":")"));
    EXPECT_EQ(r.lines[5], R"({"exit":0})");
}

TEST(Trace, EveryKthFrameAndAlwaysTheLast) {
    ScratchCatalogue files;
    const Result r = trace("--passes 10 --every 4");
    ASSERT_EQ(r.lines.size(), 4U);
    EXPECT_TRUE(contains(r.lines[0], R"("pass":4,)"));
    EXPECT_TRUE(contains(r.lines[1], R"("pass":8,)"));
    EXPECT_TRUE(contains(r.lines[2], R"("pass":10,)"));
}

TEST(Trace, MouseScriptDrivesButtonsAndCallsAreListed) {
    ScratchCatalogue files;
    {
        std::ofstream mouse("mouse.txt");
        mouse << "# pass x y buttons\n12 100 200 1  # press\n13 100 200 0\n";
    }
    const Result r = trace("--passes 13 --mouse mouse.txt --calls");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 14U);
    EXPECT_TRUE(contains(r.lines[11], R"("screen":"Play","frameCounter":1,"mouseButtons":1,"previousMouseButtons":1)"));
    EXPECT_TRUE(contains(r.lines[0], R"("calls":[["IsSoundPlaying","sound\\title&happyend.ogg",0],["PlaySound","sound\\title&happyend.ogg",1,1],["ReadMouseButtons",0],["ClearScreen"],)"));
    EXPECT_TRUE(contains(r.lines[0], R"(["PresentFrame"]]})"));
    EXPECT_FALSE(contains(r.lines[0], "ProcessMessages"));
}

TEST(Trace, PointerChangesOnTheFramesTheScriptNames) {
    ScratchCatalogue files;
    // Nothing held before the first line; of two lines for one pass the later one counts; a line
    // holds until the next. Every click comes before the title takes clicks, so all 12 frames
    // read the buttons.
    const std::vector<int> expected = {0, 0, 2, 2, 5, 6, 6, 6, 4, 1, 1, 1};
    {
        std::ofstream mouse("mouse.txt");
        mouse << "3 0 0 1\n3 0 0 2\n5 0 0 5\n6 0 0 6\n9 0 0 7\n9 0 0 4\n10 0 0 3\n10 0 0 1\n";
    }
    const Result r = trace("--passes 12 --mouse mouse.txt");
    ASSERT_EQ(r.lines.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(contains(r.lines[i], R"("mouseButtons":)" + std::to_string(expected[i]) + ","))
            << "pass " << i + 1 << ": " << r.lines[i].substr(0, 80);
}

TEST(Trace, SameArgumentsSameBytes) {
    ScratchCatalogue files;
    {
        std::ofstream mouse("mouse.txt");
        mouse << "12 300 200 1\n13 320 100 1\n400 10 10 3\n";
    }
    const std::string args = "--passes 900 --seed 7 --mouse mouse.txt --calls --every 3";
    const Result a = trace(args);
    const Result b = trace(args);
    ASSERT_EQ(a.status, 0);
    EXPECT_GT(a.lines.size(), 300U);
    EXPECT_EQ(a.lines, b.lines);
}

TEST(Trace, FailInitGivesMinusOneAndNoFrames) {
    ScratchCatalogue files;
    const Result r = trace("--fail-init");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.lines, (std::vector<std::string>{R"({"exit":-1})"}));
}

TEST(Trace, WorksInAnotherDirectoryAndRejectsBadArguments) {
    ScratchCatalogue files;
    const std::string dir = files.dir().string();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const Result elsewhere = trace("--passes 1 --calls --dir " + dir);
    ASSERT_EQ(elsewhere.lines.size(), 2U);
    EXPECT_TRUE(contains(elsewhere.lines[0], R"(["DrawImage",0,0,"graphic\\タイトル画面.png",1])"));
    const Result missing = trace("--passes 1 --calls --dir /nonexistent-folder");
    EXPECT_EQ(missing.status, 2);
    for (const char* bad : {"--passes", "--passes x", "--every 0", "--bogus", "--mouse /nonexistent", "--seed 1x"})
        EXPECT_EQ(trace(bad).status, 2) << bad;
}

TEST(Trace, ScriptedRandomNumbersOutOfRangeStopTheTool) {
    ScratchCatalogue files;
    {
        std::ofstream mouse("mouse.txt");
        mouse << "12 300 200 1\n13 300 200 0\n";
    }
    // The first spawn attempt of a run draws the kind with n = 4; 9 is outside it.
    const Result r = trace("--passes 200 --mouse mouse.txt --random 9");
    EXPECT_EQ(r.status, 2);
}

// A list too long for a command line comes from a file: the same numbers give the same bytes as
// given inline, over lines, spaces and comments; a file that is not there or holds something other
// than numbers stops the tool before the first frame.
TEST(Trace, RandomNumbersFromAFileAreTheInlineList) {
    ScratchCatalogue files;
    {
        std::ofstream("mouse.txt") << "12 300 200 1\n13 300 200 0\n";
        std::ofstream("numbers.txt") << "# the first draws\n0,1, 0\n2 0\n\n1,0,3  # more\n";
        std::ofstream("words.txt") << "0,1\nzero\n";
        std::ofstream("gap.txt") << "0 1-\n";
    }
    const std::string run = "--passes 300 --mouse mouse.txt --calls";
    const Result inlineList = trace(run + " --random 0,1,0,2,0,1,0,3");
    const Result fromFile = trace(run + " --random-file numbers.txt");
    ASSERT_EQ(inlineList.status, 0);
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.lines, inlineList.lines);
    EXPECT_NE(trace(run).lines, inlineList.lines) << "the numbers should change the run";

    for (const char* bad : {"missing.txt", "words.txt", "gap.txt", "."}) {
        const Result r = trace("--passes 5 --random-file " + std::string(bad));
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_TRUE(r.lines.empty()) << bad;
    }
}

// Runs recorded before the code was last reorganised: a clear, a loss and a restless pointer must
// give the same bytes for ever, on every platform. A change here is a change of the game.
TEST(Trace, RecordedRunsKeepTheirBytes) {
    ScratchCatalogue files;
    {
        std::ofstream idle("idle.mouse");
        idle << "1 300 240 0\n20 300 240 1\n22 300 240 0\n";
        std::ofstream restless("restless.mouse");
        for (int pass = 1; pass <= 6000; pass += 7)
            restless << pass << ' ' << pass * 37 % 840 - 100 << ' ' << pass * 53 % 680 - 100 << ' ' << pass / 7 % 8 << '\n';
    }
    const std::string clearRun = std::string(TB_TRACE_DATA) + "/clear_run.mouse";
    struct Case {
        std::string args;
        std::uint64_t digest;  // FNV-1a over every byte printed
        std::size_t bytes;
    } cases[] = {
        {"--passes 16000 --seed 7 --mouse " + clearRun + " --calls --every 4", 0x31b6e34cffb26af8, 24009257},
        {"--passes 3000 --seed 3 --mouse idle.mouse --calls", 0x8d0717ef9b196e95, 15194337},
        {"--passes 6000 --seed 11 --mouse restless.mouse --calls --every 2", 0x2fe47cd15edb8b22, 17949578},
    };
    for (const Case& c : cases) {
        const std::string command = std::string(TIRPA_TRACE) + " " + c.args;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        // Each frame's state digest came later than these figures: everything else keeps its bytes.
        std::uint64_t digest = 0xcbf29ce484222325ULL;
        std::size_t bytes = 0;
        std::size_t frames = 0;
        std::size_t states = 0;
        std::string line;
        auto take = [&] {
            if (line.starts_with("{\"pass\":")) ++frames;
            const std::size_t at = line.find(",\"state\":\"");
            if (at != std::string::npos && line.size() > at + 26 && line[at + 26] == '"' &&
                line.find_first_not_of("0123456789abcdef", at + 10) == at + 26) {
                line.erase(at, 27);
                ++states;
            }
            for (const char ch : line) digest = (digest ^ static_cast<unsigned char>(ch)) * 0x100000001b3ULL;
            bytes += line.size();
            line.clear();
        };
        for (int ch; (ch = std::fgetc(pipe)) != EOF;) {
            line += static_cast<char>(ch);
            if (ch == '\n') take();
        }
        take();
        EXPECT_EQ(pclose(pipe), 0) << c.args;
        EXPECT_EQ(bytes, c.bytes) << c.args;
        EXPECT_EQ(digest, c.digest) << c.args;
        EXPECT_EQ(states, frames) << c.args << ": a frame without its state";
    }
}
