// ProcessMessages: closing, the focus pause and the mouse snapshot.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "media_files.h"
#include "platform_fixture.h"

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

// A focus loss holds ProcessMessages (sound paused) until the focus comes back.
TEST_F(Messages, FocusLossHoldsTheGameUntilTheFocusReturns) {
    test_media::writeOgg("sound/music.ogg", 5.0);
    const int music = LoadSound("sound\\music.ogg", 1, -1);
    ASSERT_GE(music, 0);
    PlaySound(music, kPlayLoop, 1);
    const int channel = sdl_testing::soundChannels(music).at(0);

    std::atomic<bool> focusBack{false};
    std::atomic<int> pausedWhileHeld{-1};
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    std::thread returner([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pausedWhileHeld = Mix_Paused(channel);
        focusBack = true;
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(sdl_testing::window());
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&event);
    });
    EXPECT_EQ(ProcessMessages(), 0);
    returner.join();
    EXPECT_TRUE(focusBack) << "returned while the window had no focus";
    EXPECT_EQ(pausedWhileHeld, 1);
    EXPECT_EQ(Mix_Paused(channel), 0);
    EXPECT_EQ(IsSoundPlaying(music), 1);
}

TEST_F(Messages, MinimisedUntilRestored) {
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    std::atomic<bool> restored{false};
    std::thread restorer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        restored = true;
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(sdl_testing::window());
        event.window.event = SDL_WINDOWEVENT_RESTORED;
        SDL_PushEvent(&event);
    });
    EXPECT_EQ(ProcessMessages(), 0);
    restorer.join();
    EXPECT_TRUE(restored);
}

TEST_F(Messages, ClosingWhilePausedStillEndsTheGame) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_NE(ProcessMessages(), 0);
    closer.join();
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
