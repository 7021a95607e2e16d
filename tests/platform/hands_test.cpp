// The mouse snapshot from every hand: quick clicks and taps, relative steering by a finger, the
// special attack from a second finger, and the hand-over between mouse and fingers. Events are
// pushed into SDL's queue as the system's drivers would put them there.
#include <gtest/gtest.h>

#include "shared_pieces.h"
#include "platform_fixture.h"

namespace {

using sdl_layer::kTouchStart;

class Hands : public PlatformTest {
protected:
    static constexpr SDL_TouchID kScreen = 7;

    void finger(Uint32 type, SDL_FingerID id, float dx = 0, float dy = 0) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = kScreen;
        event.tfinger.fingerId = id;
        event.tfinger.x = 0.9f;  // far from the pointer: where the finger is does not matter
        event.tfinger.y = 0.9f;
        event.tfinger.dx = dx;
        event.tfinger.dy = dy;
        event.tfinger.windowID = SDL_GetWindowID(sdl_testing::window());
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    void button(Uint32 type, Uint8 which, Uint32 mouse = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = mouse;
        event.button.button = which;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.windowID = SDL_GetWindowID(sdl_testing::window());
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
};

// A press and its release between two frames are read as the button held for that one frame:
// a quick click on a touchpad is such a click.
TEST_F(Hands, QuickClicksAndTapsShowForOneFrame) {
    for (const auto& [what, sdlButton, expected] :
         {std::tuple{"left click", SDL_BUTTON_LEFT, kMouseLeft}, {"right click", SDL_BUTTON_RIGHT, kMouseRight}}) {
        SCOPED_TRACE(what);
        button(SDL_MOUSEBUTTONDOWN, static_cast<Uint8>(sdlButton));
        button(SDL_MOUSEBUTTONUP, static_cast<Uint8>(sdlButton));
        EXPECT_EQ(frame().buttons, expected);
        EXPECT_EQ(frame().buttons, 0);
    }
    finger(SDL_FINGERDOWN, 1);
    finger(SDL_FINGERUP, 1);
    EXPECT_EQ(frame().buttons, kMouseLeft) << "a quick tap";
    EXPECT_EQ(frame().buttons, 0);
    finger(SDL_FINGERDOWN, 1);
    finger(SDL_FINGERDOWN, 2);
    finger(SDL_FINGERUP, 2);
    EXPECT_EQ(frame().buttons, kMouseLeft | kMouseRight) << "a quick second finger";
    EXPECT_EQ(frame().buttons, kMouseLeft);
}

// The first finger moves the pointer by its motion, scaled from the window to the picture and by
// the gain, and holds the left button while it is down; the pointer never leaves the picture.
TEST_F(Hands, TheFirstFingerSteersByItsMotionAndShoots) {
    finger(SDL_FINGERDOWN, 3);
    FrameInput s = frame();
    EXPECT_EQ(s.x, kTouchStart.x) << "no mouse was used: the pointer starts left of the middle, not under the finger";
    EXPECT_EQ(s.y, kTouchStart.y);
    EXPECT_EQ(s.buttons, kMouseLeft);

    // Motions in powers of two, exact in floating point: 1/16 of the window is 40 picture pixels.
    finger(SDL_FINGERMOTION, 3, 0.0625f, -0.03125f);
    finger(SDL_FINGERMOTION, 3, 0.0625f, -0.03125f);
    s = frame();
    EXPECT_EQ(s.x, kTouchStart.x + 120) << "both motions of the frame count, times the gain of 1.5";
    EXPECT_EQ(s.y, kTouchStart.y - 45);
    EXPECT_EQ(s.buttons, kMouseLeft);

    finger(SDL_FINGERMOTION, 3, 2.0f, -2.0f);
    s = frame();
    EXPECT_EQ(s.x, 639);
    EXPECT_EQ(s.y, 0);
    finger(SDL_FINGERMOTION, 3, -0.015625f, 0.015625f);
    s = frame();
    EXPECT_EQ(s.x, 639 - 15) << "back from the edge at once";
    EXPECT_EQ(s.y, 11) << "11.25 picture pixels, rounded down";

    finger(SDL_FINGERUP, 3);
    s = frame();
    EXPECT_EQ(s.buttons, 0);
    EXPECT_EQ(s.x, 639 - 15) << "a lifted finger leaves the pointer where it was";
}

// In a window of 1920 x 1080 the picture is shown twice its size: a finger crossing an eighth of
// the window crosses 240 window pixels across (120 picture pixels) and 135 down (67.5), times the
// gain.
TEST_F(Hands, FingerMotionFollowsThePictureScale) {
    SDL_SetWindowSize(sdl_testing::window(), 1920, 1080);
    EXPECT_EQ(ProcessMessages(), 0);
    PresentFrame();
    finger(SDL_FINGERDOWN, 1);
    const FrameInput start = frame();
    finger(SDL_FINGERMOTION, 1, 0.125f, 0.125f);
    const FrameInput moved = frame();
    EXPECT_EQ(moved.x - start.x, 180);
    EXPECT_EQ(moved.y - start.y, 101);
}

// Further fingers hold the right button and never steer; the next finger down after the steering
// one lifted steers.
TEST_F(Hands, AnotherFingerHoldsTheSpecialAttack) {
    finger(SDL_FINGERDOWN, 1);
    finger(SDL_FINGERDOWN, 2);
    const FrameInput both = frame();
    EXPECT_EQ(both.buttons, kMouseLeft | kMouseRight);
    finger(SDL_FINGERMOTION, 2, 0.3f, 0.3f);
    const FrameInput second = frame();
    EXPECT_EQ(second.x, both.x) << "the second finger steered";
    EXPECT_EQ(second.buttons, kMouseLeft | kMouseRight);
    finger(SDL_FINGERUP, 1);
    EXPECT_EQ(frame().buttons, kMouseRight) << "the second finger keeps its button";
    finger(SDL_FINGERDOWN, 4);
    finger(SDL_FINGERMOTION, 4, 0.1f, 0.0f);
    const FrameInput again = frame();
    EXPECT_EQ(again.buttons, kMouseLeft | kMouseRight);
    EXPECT_GT(again.x, second.x) << "the new first finger steers";
    finger(SDL_FINGERUP, 2);
    EXPECT_EQ(frame().buttons, kMouseLeft);
}

// The hand used last leads: a finger takes over from where the mouse had the pointer, and the
// mouse takes over at its own place as soon as it moves or presses. Mouse events made from
// touches are not the mouse's.
TEST_F(Hands, MouseAndFingersHandOverWithoutAJump) {
    SDL_WarpMouseInWindow(sdl_testing::window(), 300, 200);
    FrameInput s = frame();
    ASSERT_EQ(s.x, 300);
    ASSERT_EQ(s.y, 200);
    finger(SDL_FINGERDOWN, 1);
    s = frame();
    EXPECT_EQ(s.x, 300) << "the finger took over elsewhere";
    EXPECT_EQ(s.y, 200);
    finger(SDL_FINGERMOTION, 1, 0.0625f, 0.0f);
    pushMouseMotion(SDL_TOUCH_MOUSEID);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, SDL_TOUCH_MOUSEID);
    s = frame();
    EXPECT_EQ(s.x, 360) << "a mouse made from touches took over";
    EXPECT_EQ(s.buttons, kMouseLeft);

    pushMouseMotion(0);
    s = frame();
    EXPECT_EQ(s.x, 300) << "the mouse's own place";
    EXPECT_EQ(s.y, 200);
    EXPECT_EQ(s.buttons, 0) << "the finger still down is not the mouse's button";

    finger(SDL_FINGERMOTION, 1, -0.0625f, 0.0f);
    s = frame();
    EXPECT_EQ(s.x, 240) << "the finger takes over again from there";
    EXPECT_EQ(s.buttons, kMouseLeft);
}

}  // namespace
