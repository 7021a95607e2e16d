// A game controller as a hand: the layer under the dummy drivers with a virtual controller plugged in after the start (SDL makes
// the same events from it as from a real pad): steering per frame, buttons and triggers as the
// mouse buttons, Start as P, an unplugged pad pausing the game, the hand-over with the mouse and
// the rumble of a life lost.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "input/input.h"
#include "media_files.h"
#include "platform_fixture.h"
#include "sdl_state.h"

using namespace sdl_layer;

namespace {

constexpr int kFull = 32767;
// The tests' frames are 1/64 s long, exact in binary: the pointer lands on whole pixels.
constexpr double kFrame = 1.0 / 64;

// A stick pushed `tilt` of the way from its centre (0..1), in SDL's axis units.
int axisAt(double tilt) { return static_cast<int>(std::lround(tilt * kFull)); }

// What a virtual pad's Update callback does, from inside SDL's event pumping: the only way to act
// while ProcessMessages waits in a pause.
struct PadHooks {
    SDL_Joystick* joystick = nullptr;
    std::function<void()> onUpdate;
    int rumbles = 0;
    Uint16 low = 0;
    Uint16 high = 0;
};

void SDLCALL padUpdate(void* userdata) {
    auto* hooks = static_cast<PadHooks*>(userdata);
    if (hooks->onUpdate) hooks->onUpdate();
}

int SDLCALL padRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* hooks = static_cast<PadHooks*>(userdata);
    if (low != 0 || high != 0) ++hooks->rumbles;
    hooks->low = low;
    hooks->high = high;
    return 0;
}

class Pad : public PlatformTest {
protected:
    void SetUp() override {
        // SDL drops a pad's presses while no window of the program has the keyboard focus, and
        // the dummy driver's window never gets it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        PlatformTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(sdlState()->input.pads.subsystem);
        sdl_testing::changeStartOptions([](StartOptions& o) { o.fixedPadStep = kFrame; });  // the test's frames come as fast as it calls them
        plug(first);
    }
    void TearDown() override {
        sdl_testing::changeStartOptions([](StartOptions& o) { o.fixedPadStep = 0; });
        unplug(second);
        unplug(first);
        PlatformTest::TearDown();
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }

    // A pad with every button and axis of SDL's controller, plugged in while the game runs.
    void plug(PadHooks& hooks) {
        const std::size_t before = sdlState()->input.pads.open.size();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = &hooks;
        desc.Update = padUpdate;
        desc.Rumble = padRumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        hooks.joystick = SDL_JoystickOpen(index);
        ASSERT_NE(hooks.joystick, nullptr) << SDL_GetError();
        // A virtual axis rests at 0, which SDL reads as a half-pressed trigger: triggers rest at 0.
        trigger(hooks, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
        trigger(hooks, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        frame();
        ASSERT_EQ(sdlState()->input.pads.open.size(), before + 1) << "the game did not take the pad";
    }
    void unplug(PadHooks& hooks) {
        if (hooks.joystick == nullptr) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(hooks.joystick);
        SDL_JoystickClose(hooks.joystick);
        hooks.joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    static SDL_JoystickID id(const PadHooks& hooks) { return SDL_JoystickInstanceID(hooks.joystick); }

    static void stick(PadHooks& hooks, int x, int y) {
        SDL_JoystickSetVirtualAxis(hooks.joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(hooks.joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
    }
    // A trigger pulled `travel` of its way (0..1); SDL reads the virtual axis' whole range as it.
    static void trigger(PadHooks& hooks, SDL_GameControllerAxis axis, double travel) {
        SDL_JoystickSetVirtualAxis(hooks.joystick, axis, static_cast<Sint16>(std::lround(-32768 + travel * 65535)));
    }
    static void button(PadHooks& hooks, SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(hooks.joystick, which, down ? 1 : 0);
    }
    // (The pads' new values set above become events in the next frame()'s ProcessMessages.)

    // The mouse leads at a known place.
    void mouseAt(int x, int y) {
        SDL_WarpMouseInWindow(sdl_testing::window(), x, y);
        pushMouseMotion();
        const FrameInput s = frame();
        ASSERT_EQ(s.x, x);
        ASSERT_EQ(s.y, y);
    }

    // Whether the window shows the pause sign: ProcessMessages is in its pause, not on its way.
    static bool pauseSignShown() {
        int w = 0, h = 0;
        const std::vector<sdl_testing::Rgb> shown = sdl_testing::readWindow(w, h);
        if (w != 640 || h != 480) return false;
        int white = 0;
        for (int y = 200; y < 280; ++y)
            for (int x = 240; x < 400; ++x) white += shown[y * 640 + x] == sdl_testing::Rgb{255, 255, 255};
        return white > 100;
    }

    PadHooks first;
    PadHooks second;
};

// Six frames of each stick position from the middle of the picture: full tilt is 800 pixels a
// second, 75 in six frames of 1/64 s; halfway past the dead zone 190 a second; the dead zone nothing.
TEST_F(Pad, TheStickMovesThePointerEachFrame) {
    struct Case {
        const char* what;
        double x, y;
        int dx, dy;
    };
    const Case cases[] = {
        {"full right", 1.0, 0.0, 75, 0},
        {"full up", 0.0, -1.0, 0, -75},
        {"halfway past the dead zone", 0.62, 0.0, 17, 0},
        {"a tenth past it, down: fine aim", 0.0, 0.316, 0, 2},
        {"inside the dead zone", 0.15, -0.15, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mouseAt(320, 240);
        stick(first, axisAt(c.x), axisAt(c.y));
        FrameInput s;
        for (int i = 0; i < 6; ++i) s = frame();
        EXPECT_EQ(s.x - 320, c.dx);
        EXPECT_EQ(s.y - 240, c.dy);
        stick(first, 0, 0);
        frame();
    }
}

// Full tilt crosses the picture in 0.8 s (51.2 frames of 1/64 s), and the pointer stays on it.
TEST_F(Pad, FullTiltCrossesThePictureIn0_8SecondsAndStopsAtItsEdges) {
    stick(first, -kFull, -kFull);
    for (int i = 0; i < 60; ++i) frame();
    FrameInput s = frame();
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    stick(first, kFull, 0);
    for (int i = 0; i < 51; ++i) s = frame();
    EXPECT_EQ(s.x, 637) << "51 frames: not yet across";
    s = frame();
    EXPECT_EQ(s.x, 639) << "52 frames: at the right edge";
    s = frame();
    EXPECT_EQ(s.x, 639);
    EXPECT_EQ(s.y, 0);
}

TEST_F(Pad, TheDpadSteersAtFullTilt) {
    mouseAt(320, 240);
    button(first, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    frame();
    frame();
    FrameInput s = frame();
    EXPECT_EQ(s.x, 320 - 38) << "37.5 pixels to the left";
    EXPECT_EQ(s.y, 240);
    EXPECT_EQ(s.buttons, 0) << "the D-pad shoots";
}

// Each button holds its mouse button while it is down, and a press and release between two
// frames shows for one frame; a trigger holds from half its travel until under a quarter.
TEST_F(Pad, ButtonsAndTriggersHoldTheMouseButtons) {
    const std::tuple<const char*, SDL_GameControllerButton, int> buttons[] = {
        {"A", SDL_CONTROLLER_BUTTON_A, kMouseLeft},
        {"right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kMouseLeft},
        {"B", SDL_CONTROLLER_BUTTON_B, kMouseRight},
        {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kMouseRight},
        {"Y", SDL_CONTROLLER_BUTTON_Y, 0},
    };
    for (const auto& [what, which, bits] : buttons) {
        SCOPED_TRACE(what);
        button(first, which, true);
        EXPECT_EQ(frame().buttons, bits);
        EXPECT_EQ(frame().buttons, bits) << "held";
        button(first, which, false);
        EXPECT_EQ(frame().buttons, 0);
        button(first, which, true);
        SDL_JoystickUpdate();
        button(first, which, false);
        EXPECT_EQ(frame().buttons, bits) << "a quick press";
        EXPECT_EQ(frame().buttons, 0);
    }
    const std::tuple<const char*, SDL_GameControllerAxis, int> triggers[] = {
        {"right trigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kMouseLeft},
        {"left trigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT, kMouseRight},
    };
    for (const auto& [what, which, bits] : triggers) {
        SCOPED_TRACE(what);
        trigger(first, which, 0.45);
        EXPECT_EQ(frame().buttons, 0) << "under half its travel";
        trigger(first, which, 0.6);
        EXPECT_EQ(frame().buttons, bits);
        trigger(first, which, 0.3);
        EXPECT_EQ(frame().buttons, bits) << "let go a little: still held";
        trigger(first, which, 0.2);
        EXPECT_EQ(frame().buttons, 0);
        trigger(first, which, 1.0);
        SDL_JoystickUpdate();
        trigger(first, which, 0.0);
        EXPECT_EQ(frame().buttons, bits) << "a quick pull";
        EXPECT_EQ(frame().buttons, 0);
    }
}

// The pad takes over from where the mouse had the pointer, and the mouse at its own place as
// soon as it moves; a stick resting inside its dead zone takes nothing over.
TEST_F(Pad, PadAndMouseHandOverWithoutAJump) {
    mouseAt(300, 200);
    stick(first, axisAt(0.2), 0);
    FrameInput s = frame();
    EXPECT_EQ(s.x, 300) << "a stick in its dead zone took over";
    button(first, SDL_CONTROLLER_BUTTON_A, true);
    s = frame();
    EXPECT_EQ(s.x, 300) << "the pad took over elsewhere";
    EXPECT_EQ(s.y, 200);
    EXPECT_EQ(s.buttons, kMouseLeft);
    stick(first, kFull, 0);
    for (int i = 0; i < 3; ++i) s = frame();
    EXPECT_EQ(s.x, 337);

    mouseAt(100, 100);
    s = frame();
    EXPECT_EQ(s.buttons, 0) << "the pad's button held is not the mouse's";
    stick(first, 0, kFull);
    s = frame();
    EXPECT_EQ(s.x, 100) << "the pad takes over again from the mouse's place";
    EXPECT_EQ(s.y, 112);
    EXPECT_EQ(s.buttons, kMouseLeft);
}

// Start pauses as P does, and Start pressed again during the pause resumes it. The second press
// comes from the pad's own update, which SDL runs while ProcessMessages waits.
TEST_F(Pad, StartPausesAndResumesAsPDoes) {
    ASSERT_EQ(PresentFrame(), 0);
    int updatesInPause = 0;
    first.onUpdate = [&] {
        if (!sdlState()->frames.controls.paused || !pauseSignShown()) return;
        button(first, SDL_CONTROLLER_BUTTON_START, ++updatesInPause % 2 == 0);  // released, pressed
    };
    button(first, SDL_CONTROLLER_BUTTON_START, true);
    const FrameInput s = frame();
    first.onUpdate = nullptr;
    EXPECT_EQ(updatesInPause, 2) << "ProcessMessages returned without waiting";
    EXPECT_FALSE(sdlState()->frames.controls.paused);
    EXPECT_EQ(s.buttons, 0) << "Start is a button of the game";
}

// The pad that plays is unplugged: the game waits until any hand presses something, and the
// press that resumes does not toggle the pause or count as a click. A pad that did not play
// leaves the game running.
TEST_F(Pad, APlayingPadUnpluggedPausesUntilAnyHandPresses) {
    const std::tuple<const char*, std::function<void()>> resumes[] = {
        {"a click",
         [] {
             SDL_Event e{};
             e.type = SDL_MOUSEBUTTONDOWN;
             e.button.button = SDL_BUTTON_LEFT;
             e.button.state = SDL_PRESSED;
             SDL_PushEvent(&e);
         }},
        {"the other pad's A", [this] { button(second, SDL_CONTROLLER_BUTTON_A, true); }},
        {"the other pad's Start", [this] { button(second, SDL_CONTROLLER_BUTTON_START, true); }},
        {"P", [] { pressKey(SDLK_p); }},
    };
    ASSERT_EQ(PresentFrame(), 0);
    for (const auto& [what, resume] : resumes) {
        SCOPED_TRACE(what);
        if (first.joystick == nullptr) plug(first);
        plug(second);
        bool resumed = false;
        second.onUpdate = [&, press = resume] {
            if (!sdlState()->frames.padLost || resumed || !pauseSignShown()) return;
            resumed = true;
            press();
        };
        stick(first, kFull, 0);
        frame();
        unplug(first);
        frame();
        EXPECT_TRUE(resumed) << "ProcessMessages returned without waiting";
        EXPECT_FALSE(sdlState()->frames.padLost);
        EXPECT_FALSE(sdlState()->frames.controls.paused);
        second.onUpdate = nullptr;
        button(second, SDL_CONTROLLER_BUTTON_A, false);
        button(second, SDL_CONTROLLER_BUTTON_START, false);
        mouseAt(320, 240);
        unplug(second);
        frame();
        EXPECT_FALSE(sdlState()->frames.padLost) << "a pad that did not play paused the game";
    }
}

// The pads rumble when the archer loses a life, which the game marks by playing its sound.
TEST_F(Pad, ThePadRumblesWhenTheLifeLostSoundPlays) {
    test_media::writeOgg("sound/tirpa_damage.ogg", 0.2);
    test_media::writeOgg("sound/tirpa_shot.ogg", 0.2);
    const int damage = LoadSound("sound\\tirpa_damage.ogg", 2, -1);
    const int shot = LoadSound("sound\\tirpa_shot.ogg", 2, -1);
    ASSERT_NE(damage, kInvalidHandle);
    ASSERT_NE(shot, kInvalidHandle);
    ASSERT_EQ(PlaySound(shot, kPlayOnce, 1), 0);
    EXPECT_EQ(first.rumbles, 0) << "a shot rumbled";
    ASSERT_EQ(PlaySound(damage, kPlayOnce, 1), 0);
    EXPECT_EQ(first.rumbles, 1);
    EXPECT_GT(first.low, 0);
    EXPECT_GT(first.high, 0);
}

}  // namespace
