// ProcessMessages: closing, the focus pause and the mouse snapshot.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "media_files.h"
#include "platform_fixture.h"
#include "support/poll_until.h"

namespace {

class Messages : public PlatformTest {
protected:
    void pushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(sdl_testing::window());
        event.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    // The mixer channel of a sound looping from now on.
    int loopingChannel() {
        test_media::writeOgg("sound/music.ogg", 2.0);  // an effect: it has a channel of its own
        const int music = LoadSound("sound\\music.ogg", 1, -1);
        EXPECT_GE(music, 0);
        PlaySound(music, kPlayLoop, 1);
        return sdl_testing::soundChannels(music).at(0);
    }
    // From another thread: true once ProcessMessages holds the game, which it shows by pausing the
    // sound as it starts to wait.
    static bool heldWithSoundPaused(int channel) {
        return pollUntil([channel] { return Mix_Paused(channel) == 1; });
    }
};

TEST_F(Messages, StartsActiveWithoutAnyFocusEvent) {
    // The dummy driver never gives the window the focus: the game must run all the same.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ProcessMessages(), 0);
}

TEST_F(Messages, QuitEndsTheGameAndStaysReported) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_NE(ProcessMessages(), 0);
    EXPECT_NE(ProcessMessages(), 0);
}

TEST_F(Messages, ClosingTheWindowEndsTheGame) {
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_NE(ProcessMessages(), 0);
}

// A focus loss holds ProcessMessages (sound paused) until the focus comes back, a minimised window
// until it is restored; the sound plays on afterwards.
TEST_F(Messages, FocusLossOrMinimisingHoldsTheGameUntilItEnds) {
    const int channel = loopingChannel();
    for (const auto& [hold, release] : {std::pair{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                       std::pair{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
        SCOPED_TRACE(hold == SDL_WINDOWEVENT_FOCUS_LOST ? "focus lost" : "minimised");
        std::atomic<bool> held{false};
        std::atomic<bool> released{false};
        pushWindowEvent(static_cast<Uint8>(hold));
        std::thread releaser([&, release = release] {
            held = heldWithSoundPaused(channel);
            released = true;
            pushWindowEvent(static_cast<Uint8>(release));
        });
        EXPECT_EQ(ProcessMessages(), 0);
        const bool returnedAfterRelease = released;
        releaser.join();
        EXPECT_TRUE(held) << "the sound was never paused";
        EXPECT_TRUE(returnedAfterRelease) << "returned while the game was held";
        EXPECT_EQ(Mix_Paused(channel), 0);
        EXPECT_EQ(Mix_Playing(channel), 1);
    }
}

TEST_F(Messages, ClosingWhilePausedStillEndsTheGame) {
    const int channel = loopingChannel();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    std::atomic<bool> held{false};
    std::thread closer([&] {
        held = heldWithSoundPaused(channel);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_NE(ProcessMessages(), 0);
    closer.join();
    EXPECT_TRUE(held);
}

// A pause and its end both waiting in the queue cost nothing.
TEST_F(Messages, FocusLostAndRegainedInOneBatch) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(ProcessMessages(), 0);
}

// The position and buttons are read once per ProcessMessages: reads in between see the snapshot.
TEST_F(Messages, MouseIsASnapshotPerFrame) {
    SDL_WarpMouseInWindow(sdl_testing::window(), 123, 45);
    EXPECT_EQ(ProcessMessages(), 0);
    int x = -1;
    int y = -1;
    ReadMousePosition(&x, &y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
    SDL_WarpMouseInWindow(sdl_testing::window(), 300, 200);
    ReadMousePosition(&x, &y);
    EXPECT_EQ(x, 123) << "the frame still sees its snapshot";
    EXPECT_EQ(ProcessMessages(), 0);
    ReadMousePosition(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(ReadMouseButtons(), 0);
    EXPECT_EQ(ReadMousePosition(nullptr, nullptr), 0);
}

// A window resized to 1920 x 1080 shows the surface at twice its size with bars around it: the
// centre of the window is the centre of the surface, the bars lie outside it.
TEST_F(Messages, MouseMapsThroughTheLetterboxOfAResizedWindow) {
    SDL_SetWindowSize(sdl_testing::window(), 1920, 1080);
    EXPECT_EQ(ProcessMessages(), 0);
    PresentFrame();
    SDL_WarpMouseInWindow(sdl_testing::window(), 960, 540);
    EXPECT_EQ(ProcessMessages(), 0);
    int x = -1;
    int y = -1;
    ReadMousePosition(&x, &y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    SDL_WarpMouseInWindow(sdl_testing::window(), 10, 20);
    EXPECT_EQ(ProcessMessages(), 0);
    ReadMousePosition(&x, &y);
    EXPECT_EQ(x, -155);
    EXPECT_EQ(y, -20);
}

}  // namespace
