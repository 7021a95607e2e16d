// The frames as a web page drives them (frame_loop.h), here under the dummy drivers: the test calls
// pageTick as the browser's animation frames would. Nothing waits, a frame runs only when the
// pacer has one due, none while the game is paused, and the pause ends as on the desktop.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "frames/frame_loop.h"
#include "frames/frames.h"
#include "frames/pause.h"
#include "media_files.h"
#include "platform_fixture.h"

using namespace sdl_layer;

namespace {

using Clock = std::chrono::steady_clock;

// The game as the shell gives it to RunFrames: a frame ending with its PresentFrame, then the
// window's messages.
struct Frames {
    int frames = 0;
    int ends = 0;
    bool pausedDuringAFrame = false;
};

bool frameStep(void* context) {
    Frames& run = *static_cast<Frames*>(context);
    run.pausedDuringAFrame = run.pausedDuringAFrame || gamePaused();
    ClearScreen();
    DrawRectShape(0, 0, 640, 480, MakeColour(200, 100, 50), 1);
    PresentFrame();
    ++run.frames;
    return ProcessMessages() == 0;
}

void framesEnd(void* context) { ++static_cast<Frames*>(context)->ends; }

class PageFrames : public PlatformTest {
protected:
    void SetUp() override {
        sdl_testing::changeStartOptions([](StartOptions& options) { options.pageDrivesFrames = true; });
        PlatformTest::SetUp();
    }
    void TearDown() override {
        PlatformTest::TearDown();
        sdl_testing::changeStartOptions([](StartOptions& options) { options.pageDrivesFrames = false; });
    }

    // A tick every 2 ms (a fast display, or a busy page's late ones) for `time`; false once the
    // frames ended.
    bool tickFor(std::chrono::milliseconds time) {
        const auto until = Clock::now() + time;
        while (Clock::now() < until) {
            if (!tick()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool tick() { return pageTick(loop); }

    static void pushWindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(sdl_testing::window());
        event.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    static void pushQuit() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
    }
    // The mixer channel of a sound looping from now on.
    static int loopingChannel() {
        test_media::writeOgg("sound/music.ogg", 2.0);  // an effect: it has a channel of its own
        const int music = LoadSound("sound\\music.ogg", 1, -1);
        EXPECT_GE(music, 0);
        PlaySound(music, kPlayLoop, 1);
        return sdl_testing::soundChannels(music).at(0);
    }

    Frames run;
    FrameLoop loop{frameStep, framesEnd, &run};
};

TEST_F(PageFrames, TicksRunSixtyFramesASecondAndPresentingNeverWaits) {
    EXPECT_TRUE(tick());
    EXPECT_EQ(run.frames, 1) << "the first tick runs the first frame";
    const auto start = Clock::now();
    ASSERT_TRUE(tickFor(std::chrono::milliseconds(1000)));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // One more frame than the seconds' worth at most; fewer only on a machine too busy to tick.
    EXPECT_LE(run.frames, 1 + static_cast<int>(seconds * 60) + 1);
    EXPECT_GE(run.frames, 40);
    // Twenty frames presented in a row: the desktop would hold each to its deadline (a third of a
    // second in all).
    const auto presents = Clock::now();
    for (int i = 0; i < 20; ++i) ASSERT_EQ(PresentFrame(), 0);
    EXPECT_LT(Clock::now() - presents, std::chrono::milliseconds(250));
    EXPECT_EQ(run.ends, 0);
}

TEST_F(PageFrames, APausedPageRunsNoFrameAndResumesOnItsNextTick) {
    const int channel = loopingChannel();
    for (const auto& [hold, release] : {std::pair{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                       std::pair{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
        SCOPED_TRACE(hold == SDL_WINDOWEVENT_FOCUS_LOST ? "focus lost" : "hidden");
        ASSERT_TRUE(tickFor(std::chrono::milliseconds(100)));
        pushWindowEvent(hold);
        const auto asked = Clock::now();
        EXPECT_EQ(ProcessMessages(), 0) << "a page's ProcessMessages does not wait";
        EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(100));
        const int before = run.frames;
        ASSERT_TRUE(tickFor(std::chrono::milliseconds(200)));
        EXPECT_EQ(run.frames, before) << "a frame ran while paused";
        EXPECT_EQ(Mix_Paused(channel), 1);
        pushWindowEvent(release);
        ASSERT_TRUE(tick());
        EXPECT_EQ(run.frames, before + 1) << "the schedule starts afresh with the first tick after";
        EXPECT_EQ(Mix_Paused(channel), 0);
    }
    EXPECT_FALSE(run.pausedDuringAFrame);
}

// P pauses: the page shows the last frame dimmed under the sign, and the ticks run no frame
// until P again, whatever the focus does meanwhile.
TEST_F(PageFrames, ThePlayersPauseHoldsTheTicksAndShowsThePausedFrame) {
    ASSERT_TRUE(tick());
    pressKey(SDLK_p);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    const int before = run.frames;
    ASSERT_TRUE(tickFor(std::chrono::milliseconds(200)));
    EXPECT_EQ(run.frames, before);
    int w = 0, h = 0;
    const std::vector<sdl_testing::Rgb> shown = sdl_testing::readWindow(w, h);
    ASSERT_EQ(w, 640);
    const sdl_testing::Rgb corner = shown[10 * 640 + 10];
    EXPECT_NEAR(corner.r, 100, 3);
    EXPECT_NEAR(corner.g, 50, 3);
    pressKey(SDLK_p);
    ASSERT_TRUE(tick());
    EXPECT_EQ(run.frames, before + 1);
    EXPECT_FALSE(run.pausedDuringAFrame);
}

TEST_F(PageFrames, ClosingEndsTheFramesWhetherPausedOrNot) {
    ASSERT_TRUE(tick());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(tickFor(std::chrono::milliseconds(50)));
    const int before = run.frames;
    pushQuit();
    EXPECT_FALSE(tick());
    EXPECT_EQ(run.frames, before) << "no frame after the window closed";
    EXPECT_EQ(run.ends, 1);
}

TEST_F(PageFrames, AFrameThatSeesTheWindowClosedEndsTheFrames) {
    ASSERT_TRUE(tick());
    ASSERT_TRUE(tickFor(std::chrono::milliseconds(30)));
    // The close comes while the frame runs: its ProcessMessages reports it.
    loop.step = [](void* context) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return frameStep(context);
    };
    EXPECT_FALSE(tickFor(std::chrono::milliseconds(200)));
    EXPECT_EQ(run.ends, 1);
}

// As in a browser: the audio device opens in the tick after the first frame once the player has
// moved or pressed something, before that tick's frame, which goes at once (the time the device
// took is not made up).
class PageSoundAfterFirstFrame : public PageFrames {
protected:
    void SetUp() override {
        sdl_testing::openAudioAfterFirstFrame(true);
        PageFrames::SetUp();
    }
    void TearDown() override {
        PageFrames::TearDown();
        sdl_testing::openAudioAfterFirstFrame(false);
    }
};

TEST_F(PageSoundAfterFirstFrame, TheDeviceOpensInTheTickAfterTheFirstFrameOnceThePlayerIsThere) {
    ASSERT_TRUE(tick());
    EXPECT_EQ(run.frames, 1);
    ASSERT_TRUE(tickFor(std::chrono::milliseconds(100)));
    EXPECT_FALSE(sdl_testing::audioOpen()) << "nobody has moved or pressed anything yet";
    const int before = run.frames;
    pressKey(SDLK_a);
    ASSERT_TRUE(tick());
    EXPECT_TRUE(sdl_testing::audioOpen());
    EXPECT_EQ(run.frames, before + 1) << "the frame after the device goes at once";
}

}  // namespace
