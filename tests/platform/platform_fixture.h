// A running SDL layer under the dummy drivers, in a scratch working directory with graphic/ and
// sound/ folders the test fills with its own files.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform.h"
#include "sdl_testing.h"

namespace sdl_testing {
inline void PrintTo(const Rgb& c, std::ostream* out) {
    *out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
}  // namespace sdl_testing

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// What the game reads of the input in one frame.
struct FrameInput {
    int x = -1;
    int y = -1;
    int buttons = -1;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame's reading of the input: ProcessMessages, then the pointer and the buttons.
    static FrameInput frame();
    // A mouse motion over the window from `mouse` (SDL_TOUCH_MOUSEID: one SDL made from a finger),
    // pushed into SDL's queue as a driver would put it there.
    static void pushMouseMotion(std::uint32_t mouse = 0);

    // The back buffer after the drawing so far; pixel(x, y) reads from the last copy taken.
    void readBack();
    sdl_testing::Rgb pixel(int x, int y) const;
    // How many pixels of the box [x0, x1) x [y0, y1) are not `colour`.
    int countOther(int x0, int y0, int x1, int y1, sdl_testing::Rgb colour) const;

    std::unique_ptr<ScratchFolder> scratch;
    std::vector<sdl_testing::Rgb> pixels;
};

inline constexpr sdl_testing::Rgb kBlack{0, 0, 0};
inline constexpr sdl_testing::Rgb kGreenKey{0, 255, 0};

// The same, with the dummy audio device open: the tests of the sounds.
class AudioPlatformTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(sdl_testing::audioOpen()) << "the dummy audio driver should open";
    }
};

// A key pressed on the window's keyboard, pushed into SDL's queue as a driver would put it there.
// Safe from any thread (SDL's timer callbacks press keys while the game waits in a pause).
void pressKey(SDL_Keycode key);
