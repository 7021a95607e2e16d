// The player's keys, which only the SDL layer sees: what each key asks for, mute silencing the whole
// mix and restoring it, and a pause that holds the game inside ProcessMessages with the last frame
// shown dimmed under a sign; the pointer mapping of a fullscreen window is in screen_mapping_test.
#include "frames/player_controls.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "media_files.h"
#include "platform_fixture.h"
#include "sdl_state.h"
#include "support/poll_until.h"

using namespace sdl_layer;

namespace {

// One key press and what it should ask for. The modifiers are SDL's bits, but the loop below
// passes on only whether Alt is among them, so the Ctrl+Enter row counts as a bare Enter.
struct KeyCase {
    SDL_Keycode key;
    Uint16 modifiers;
    // Whether the window is fullscreen when the key goes down. In the table it changes the answer
    // for Escape alone.
    bool fullscreen;
    PlayerAction expected;
};

TEST(PlayerKeys, WhatEachKeyAsksFor) {
    const KeyCase cases[] = {
        {SDLK_F11, KMOD_NONE, false, PlayerAction::ToggleFullscreen},
        {SDLK_F11, KMOD_NONE, true, PlayerAction::ToggleFullscreen},
        {SDLK_RETURN, KMOD_LALT, false, PlayerAction::ToggleFullscreen},
        {SDLK_RETURN, KMOD_RALT, true, PlayerAction::ToggleFullscreen},
        {SDLK_KP_ENTER, KMOD_LALT, false, PlayerAction::ToggleFullscreen},
        {SDLK_RETURN, KMOD_NONE, false, PlayerAction::Ignore},
        {SDLK_RETURN, KMOD_CTRL, true, PlayerAction::Ignore},
        {SDLK_ESCAPE, KMOD_NONE, true, PlayerAction::LeaveFullscreen},
        {SDLK_ESCAPE, KMOD_NONE, false, PlayerAction::Ignore},  // a window stays a window
        {SDLK_p, KMOD_NONE, false, PlayerAction::TogglePause},
        {SDLK_PAUSE, KMOD_NONE, true, PlayerAction::TogglePause},
        {SDLK_m, KMOD_NONE, false, PlayerAction::ToggleMute},
        {SDLK_SPACE, KMOD_NONE, false, PlayerAction::Ignore},
        {SDLK_q, KMOD_NONE, true, PlayerAction::Ignore},
    };
    // KMOD_ALT holds the bits of both Alt keys, so a row with either one gives a non-zero mask.
    for (const KeyCase& c : cases)
        EXPECT_EQ(playerActionFor(playerKeyOf(c.key), (c.modifiers & KMOD_ALT) != 0, c.fullscreen), c.expected)
            << SDL_GetKeyName(c.key) << " modifiers " << c.modifiers << " fullscreen " << c.fullscreen;
}

// The modifiers stay zero, so Alt+Enter cannot be made with this; the table above covers it.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event padEvent(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// The events that ask for something: a key as it goes down, once however long it is held, and a
// pad's Start as P.
TEST(PlayerKeys, WhatEachEventAsksFor) {
    // The events are built in the rows themselves, and the text names the failing row, since an
    // SDL_Event has no readable form.
    const struct {
        const char* what;
        SDL_Event event;
        bool fullscreen;
        PlayerAction expected;
    } cases[] = {
        {"P pressed", keyEvent(SDL_KEYDOWN, SDLK_p, 0), false, PlayerAction::TogglePause},
        {"P held: the system's repeats", keyEvent(SDL_KEYDOWN, SDLK_p, 1), false, PlayerAction::Ignore},
        {"P released", keyEvent(SDL_KEYUP, SDLK_p, 0), false, PlayerAction::Ignore},
        {"Esc in fullscreen", keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 0), true, PlayerAction::LeaveFullscreen},
        {"a pad's Start", padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START), false, PlayerAction::TogglePause},
        {"a pad's Start released", padEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), false, PlayerAction::Ignore},
        {"a pad's A: the game's", padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), false, PlayerAction::Ignore},
        {"a pad's button beyond the common layout", padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_PADDLE1), false,
         PlayerAction::Ignore},
    };
    for (const auto& c : cases) EXPECT_EQ(playerActionOf(c.event, c.fullscreen), c.expected) << c.what;
}

// What the mixer handed to the device since the last reset: buffers with sound, silent buffers.
std::atomic<int> gLoudBuffers{0};
// Both counters are atomic because the mixer's audio thread raises them while the test's thread
// reads and clears them.
std::atomic<int> gSilentBuffers{0};

// Post-mix hook: it gets each finished buffer after the channels are mixed, read here as signed
// 16-bit samples. A buffer of 4096 bytes is 2048 samples.
void SDLCALL listen(void*, Uint8* stream, int bytes) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    bool loud = false;
    // One sample beyond 64 either way makes the buffer loud and ends the scan; 64 itself still
    // counts as silence. The sample widens to int first, so -32768 gives 32768 without overflow.
    for (int i = 0; i < bytes / 2 && !loud; ++i) loud = std::abs(samples[i]) > 64;
    ++(loud ? gLoudBuffers : gSilentBuffers);
}

class PlayerControls : public PlatformTest {
protected:
    // The hook comes off before the base class takes the layer down, so no buffer reaches it
    // during the shutdown.
    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
        PlatformTest::TearDown();
    }

    // Call this once ProcessMessages has handled the key; buffers counted earlier belong to the
    // previous volume.
    static void resetListening() {
        gLoudBuffers = 0;
        gSilentBuffers = 0;
    }
};

TEST_F(PlayerControls, MuteSilencesTheWholeMixWhileSoundsPlayOnAndUnmuteRestoresIt) {
    ASSERT_TRUE(sdl_testing::audioOpen());
    // Half a second is enough because the sound is played in a loop, so it cannot run out during
    // the polls.
    test_media::writeOgg("sound/tone.ogg", 0.5);
    const int sound = LoadSound("sound\\tone.ogg", 1, -1);
    ASSERT_NE(sound, kInvalidHandle);
    Mix_SetPostMix(listen, nullptr);
    ASSERT_EQ(PlaySound(sound, kPlayLoop, 1), 0);
    // Without a loud buffer first, the silence checked below would prove nothing about muting.
    ASSERT_TRUE(pollUntil([] { return gLoudBuffers > 0; })) << "nothing heard before muting";

    pressKey(SDLK_m);
    ASSERT_EQ(ProcessMessages(), 0);
    EXPECT_TRUE(sdlState()->sound.muted);
    // A volume of -1 only asks for the current value and changes nothing.
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    resetListening();
    // Waiting for five silent buffers shows that the mixer is still running; otherwise a count of
    // zero loud ones could just mean that no buffer had come yet.
    ASSERT_TRUE(pollUntil([] { return gSilentBuffers >= 5; }));
    EXPECT_EQ(gLoudBuffers, 0) << "sound reached the device while muted";
    EXPECT_EQ(IsSoundPlaying(sound), 1) << "muting stopped the sound instead of silencing it";

    pressKey(SDLK_m);
    ASSERT_EQ(ProcessMessages(), 0);
    EXPECT_FALSE(sdlState()->sound.muted);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    resetListening();
    EXPECT_TRUE(pollUntil([] { return gLoudBuffers > 0; })) << "still silent after unmuting";
}

void windowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    SDL_PushEvent(&event);
}

std::atomic<bool> gResumePressed{false};

// Runs on SDL's timer thread while the test's thread is held in ProcessMessages. The flag is set
// before the key is pushed, so it is already true when that key ends the pause. Returning 0 makes
// the timer fire once.
Uint32 SDLCALL pressResume(Uint32, void*) {
    gResumePressed = true;
    pressKey(SDLK_p);
    return 0;
}

TEST_F(PlayerControls, APauseHoldsTheGameInProcessMessagesThroughFocusChangesAndShowsTheLastFrameDimmed) {
    const sdl_testing::Rgb orange{200, 100, 50};
    DrawRectShape(0, 0, 640, 480, MakeColour(orange.r, orange.g, orange.b), 1);
    ASSERT_EQ(PresentFrame(), 0);

    // Cleared here because the flag is global and would still be set if the test ran again in the
    // same process.
    gResumePressed = false;
    pressKey(SDLK_p);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // the focus coming back must not end the player's pause
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The timer has to be started before ProcessMessages, which does not return until the second P
    // arrives, about 300 ms later.
    const SDL_TimerID timer = SDL_AddTimer(300, pressResume, nullptr);
    ASSERT_NE(timer, 0);
    ASSERT_EQ(ProcessMessages(), 0);
    EXPECT_TRUE(gResumePressed) << "ProcessMessages returned while the game was paused";
    EXPECT_FALSE(sdlState()->frames.controls.paused);

    // The window still shows the paused frame; the game's own picture is untouched.
    int w = 0, h = 0;
    const std::vector<sdl_testing::Rgb> shown = sdl_testing::readWindow(w, h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    // Pixels are stored row by row, so (10, 10) is at 10 * 640 + 10 = 6410. That index holds only
    // for a width of 640, hence the assertions first. The point lies far from the sign in the
    // middle.
    const sdl_testing::Rgb corner = shown[10 * 640 + 10];
    // Dimming halves each channel: 200, 100, 50 become about 100, 50, 25, and the margin of 3
    // allows for rounding.
    EXPECT_NEAR(corner.r, orange.r / 2, 3);
    EXPECT_NEAR(corner.g, orange.g / 2, 3);
    EXPECT_NEAR(corner.b, orange.b / 2, 3);
    // Counts pure white in the 160 x 80 box around the centre (320, 240). The dimmed orange cannot
    // supply any, so what is found comes from the sign.
    int white = 0;
    for (int y = 200; y < 280; ++y)
        for (int x = 240; x < 400; ++x) white += shown[y * 640 + x] == sdl_testing::Rgb{255, 255, 255};
    EXPECT_GT(white, 100) << "no sign over the paused frame";
    // Reads the back buffer rather than the window: full orange even at (320, 240), where the
    // window has the sign, shows that neither the dimming nor the sign was drawn into it.
    readBack();
    EXPECT_EQ(pixel(10, 10), orange);
    EXPECT_EQ(pixel(320, 240), orange);
}

}  // namespace
