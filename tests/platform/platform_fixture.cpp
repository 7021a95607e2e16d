/*
 * Starts the layer in a fresh temporary folder for each test and takes both down afterwards. Tests
 * then feed SDL's queue, call frame() to have the layer process it, and check the input read or
 * the pixels copied by readBack().
 */
#include "platform_fixture.h"

#include <SDL.h>

#include <random>

ScratchFolder::ScratchFolder() {
    std::random_device entropy;
    path_ = std::filesystem::temp_directory_path() / ("tb-platform-" + std::to_string(entropy()));
    std::filesystem::create_directories(path_ / "graphic");
    std::filesystem::create_directories(path_ / "sound");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    // Errors go into a code because a destructor must not throw. The working directory is restored
    // first, as some systems refuse to remove the current one.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void PlatformTest::SetUp() {
    // Running the test program by hand (or under Wine) works the same as under ctest.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The final 0 keeps a driver already set in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    scratch = std::make_unique<ScratchFolder>();
    SetWindowTitle("Tirpa & Brumli");
    // A failed ASSERT leaves only this function, so a derived SetUp must check HasFatalFailure()
    // before going on.
    ASSERT_EQ(InitPlatform(), 0);
    SetDrawTargetBackBuffer(kBackBuffer);
    SetBackgroundColour(0, 0, 0);
    SetTransparentColour(0, 255, 0);
    ClearScreen();
}

void PlatformTest::TearDown() {
    // The layer stops while its folder still exists and is current.
    ShutdownPlatform();
    scratch.reset();
}

FrameInput PlatformTest::frame() {
    FrameInput input;
    EXPECT_EQ(ProcessMessages(), 0);
    ReadMousePosition(&input.x, &input.y);
    input.buttons = ReadMouseButtons();
    return input;
}

// The event's x and y stay 0; a test wanting a certain place warps the mouse there first.
void PlatformTest::pushMouseMotion(std::uint32_t mouse) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = mouse;
    event.motion.windowID = SDL_GetWindowID(sdl_testing::window());
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void pressKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void PlatformTest::readBack() {
    pixels = sdl_testing::readBackBuffer();
    ASSERT_EQ(pixels.size(), 640u * 480u);
}

sdl_testing::Rgb PlatformTest::pixel(int x, int y) const {
    // Rows are 640 wide, so (10, 2) is index 1290; at() throws if readBack() has not filled the
    // copy.
    return pixels.at(static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x));
}

int PlatformTest::countOther(int x0, int y0, int x1, int y1, sdl_testing::Rgb colour) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!(pixel(x, y) == colour)) ++count;
    return count;
}
