// A real session replayed: the real game, played for half a minute by real mouse events (a click
// into play, steering, the left button held, the right button) with a pause in the middle, runs
// again on the headless platform from its own report with the same seed, and every frame must
// leave the same state there.
#include <array>
#include <cstdio>

#include "real_game.h"
#include "replay_check.h"
#include "support/poll_until.h"

namespace {

class RealGameReplay : public RealGame {
protected:
    static constexpr int kRight = 2;  // the right button as the game reads it

    void key(const std::string& name) {
        const std::string command = "DISPLAY=" + display->name() + " xdotool key " + name;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The pause sign's white pixels in the middle of the picture.
    bool showsPauseSign() {
        const Picture shot = window->grab();
        int white = 0;
        for (int y = 200; y < 280; ++y)
            for (int x = 240; x < 400; ++x) {
                const Rgb& p = shot.at(x, y);
                white += p.r == 255 && p.g == 255 && p.b == 255;
            }
        return white > 100;
    }

    // Steers through a ring of points, a few frames at each, until the game has run `frames`.
    void steerUntil(long frames) {
        static constexpr std::array<std::pair<int, int>, 8> kRing = {
            {{120, 100}, {300, 60}, {520, 120}, {600, 260}, {480, 420}, {260, 400}, {60, 300}, {40, 160}}};
        for (std::size_t n = 0; latestFrame(*game) < frames; ++n) {
            const auto [x, y] = kRing[n % kRing.size()];
            ASSERT_TRUE(moveTo(x + static_cast<int>(n % 5) * 7, y)) << "the pointer never reached the game";
            ASSERT_TRUE(waitFrames(9));
        }
    }
};

TEST_F(RealGameReplay, HalfAMinuteOfRealPlayWithAPauseReplaysFrameForFrame) {
    launch({{"TIRPA_SEED", "20261215"}});
    startRun();
    const long start = latestFrame(*game);

    steerUntil(start + 300);  // steering without shooting
    window->press(1);
    ASSERT_TRUE(waitReport(*game, [](const FrameReport& r) { return (r.buttons & kLeft) != 0; }));
    steerUntil(start + 700);  // the left button held
    window->press(3);
    ASSERT_TRUE(waitReport(*game, [](const FrameReport& r) { return (r.buttons & kRight) != 0; }));
    window->release(3);
    ASSERT_TRUE(waitReport(*game, [](const FrameReport& r) { return (r.buttons & kRight) == 0; }));

    key("p");
    ASSERT_TRUE(pollUntil([&] { return showsPauseSign(); }, 10s, 20ms)) << "no pause sign";
    const long paused = latestFrame(*game);
    window->moveTo(500, 300);  // a move while paused reaches no frame
    key("p");
    ASSERT_TRUE(waitFrame(paused + 2));

    steerUntil(start + 1200);
    window->release(1);
    ASSERT_TRUE(waitReport(*game, [](const FrameReport& r) { return (r.buttons & kLeft) == 0; }));
    steerUntil(start + 1800);
    closeAndExpectZero();

    const std::string reported = game->stderrText();
    const ReplayOutcome replay = replaySession(reported, TIRPA_TRACE, kData);
    std::printf("%s", replay.said.c_str());
    EXPECT_EQ(replay.status, 0) << replay.said;
    EXPECT_GE(replay.frames, start + 1800) << replay.said;

    // The same session from a platform that told one pointer and gave the game another, early in
    // play where the archer follows it: the replay stops at that frame.
    const std::string line = "tirpa-progress frame " + std::to_string(start + 50) + " ";
    const std::size_t at = reported.find(line);
    ASSERT_NE(at, std::string::npos);
    std::string told = reported;
    const std::size_t pointer = told.find(" pointer ", at) + 9;
    told.insert(pointer, "1");  // x becomes 1x: the archer kept to the field's right edge instead
    const ReplayOutcome caught = replaySession(told, TIRPA_TRACE, kData, false);
    EXPECT_EQ(caught.status, 1) << caught.said;
    EXPECT_EQ(caught.said.rfind("replay: frame " + std::to_string(start + 50) + " differs: ", 0), 0U) << caught.said;
}

}  // namespace
