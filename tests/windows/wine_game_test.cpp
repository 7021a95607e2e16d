// The Windows game under Wine on a virtual X server, with real mouse events and real pixels: its
// window and title, a run played to the result screen and replayed frame for frame by the native
// tirpa-trace, closing, silence without an audio device.
//
// TB_WINDOWS_GAME names the .exe (the build's, or one unpacked from the zip or installed), whose
// folder holds graphic/; TB_REFERENCE_GRAPHIC, if set, names the folder of the pictures the screen
// is compared with (the build's own, so that a game unpacked without its pictures shows it); the
// Wine prefix and settings come from the environment.
#include <cstdio>
#include <cstdlib>

#define GAME_DATA_DIR ""
#define GAME_BINARY ""
#include "real_game.h"
#include "replay_check.h"

namespace {

std::string windowsGame() {
    const char* game = std::getenv("TB_WINDOWS_GAME");
    return game ? game : "";
}

class WineGame : public RealGame {
protected:
    void SetUp() override {
        ASSERT_FALSE(windowsGame().empty()) << "TB_WINDOWS_GAME names no game";
        data = windowsGame().substr(0, windowsGame().find_last_of('/'));
        for (int number = 61; number <= 65 && !(display && display->ok()); ++number)  // the numbers ours to take
            display = std::make_unique<VirtualDisplay>(number);
        ASSERT_TRUE(display->ok()) << "Xvfb did not start";
        const char* reference = std::getenv("TB_REFERENCE_GRAPHIC");
        const std::string graphic = reference ? reference : data + "/graphic";
        title = loadPicture(graphic + "/タイトル画面.png");
        failed = loadPicture(graphic + "/failed.png");
        ASSERT_EQ(title.width, 640);
        ASSERT_EQ(failed.width, 640);
    }

    // Starts the game from a folder that is not its own. The software renderer: Wine's Direct3D
    // on a virtual X server draws on the CPU and takes seconds to start.
    void launchWine(std::map<std::string, std::string> env = {}) {
        env.emplace("DISPLAY", display->name());
        env.emplace("SDL_AUDIODRIVER", "dummy");
        env.emplace("SDL_RENDER_DRIVER", "software");
        env.emplace("TIRPA_PROGRESS", "1");
        game = std::make_unique<GameProcess>("/usr/bin/wine", "/tmp", env, std::vector<std::string>{windowsGame()});
        ASSERT_TRUE(waitFrame(1)) << "no frame presented; stderr: " << game->stderrText();
        window = std::make_unique<GameWindow>(*display, 0);  // Wine's process owns the window
        ASSERT_TRUE(window->find()) << "no window; stderr: " << game->stderrText();
    }

    std::string data;
};

TEST_F(WineGame, OpensOnTheTitleAndPlaysARunToTheResultScreen) {
    const Picture archer = loadPicture(data + "/graphic/tirpa.png");
    ASSERT_GT(archer.width, 0);
    launchWine({{"TIRPA_SEED", "1215"}});
    EXPECT_EQ(window->caption(), "Tirpa & Brumli");
    ASSERT_TRUE(showsTitle()) << "no title picture: " << game->stderrText();
    const Picture shot = window->grab();
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    EXPECT_GT(promptPixels(shot), 300) << "no prompt text over the title picture";

    // The run starts with the pointer at (200, 300), so the archer stands there from the first
    // frame of play, before any enemy is near (one that has been hit stops following the pointer
    // for a while, and under Wine on a busy machine play may be well under way by the time a later
    // move arrives).
    ASSERT_TRUE(waitFrame(12)) << "no twelfth frame: the first eleven ignore clicks";
    ASSERT_TRUE(moveTo(200, 300));
    ASSERT_TRUE(click());
    const auto first = waitScreen("Play");
    ASSERT_TRUE(first) << "a fresh click did not start play";
    EXPECT_EQ(first->x, 200);
    EXPECT_EQ(first->y, 300);
    Match best;
    // A blinking archer (just hit, so briefly invincible) is hidden in some frames: up to three
    // seconds of frames are looked at until one shows it.
    for (int i = 0; i < 180 && best.score >= 12; ++i) {
        ASSERT_TRUE(waitFrames(1));
        const Match m = findSprite(window->grab(), archer, 200, 300, 6);
        if (m.score < best.score) best = m;
    }
    EXPECT_LT(best.score, 12) << "archer not found near the pointer";
    EXPECT_EQ(best.x, 200);
    EXPECT_EQ(best.y, 300);

    // Standing still without shooting, the archer loses every life.
    ASSERT_TRUE(moveTo(320, 240));
    ASSERT_TRUE(waitScreen("Result", 300s)) << "the run did not end";
    EXPECT_TRUE(showsGameOver());
    ASSERT_TRUE(waitFrame(1200)) << "fewer than 20 seconds of frames";
    closeAndExpectZero();

    // The Windows build ran the simulation the Linux one runs for the same input and seed.
    const ReplayOutcome replay = replaySession(game->stderrText(), TIRPA_TRACE, data);
    std::printf("%s", replay.said.c_str());
    EXPECT_EQ(replay.status, 0) << replay.said;
    EXPECT_GE(replay.frames, 1200) << replay.said;
}

// Wine opens no sound device on a machine without one: the game plays on in silence.
TEST_F(WineGame, WithoutAnAudioDevicePlaysSilently) {
    launchWine({{"SDL_AUDIODRIVER", ""}, {"WINEDLLOVERRIDES", "mscoree,mshtml,winealsa.drv,winepulse.drv="}});
    ASSERT_TRUE(showsTitle()) << game->stderrText();
    startRun();
    ASSERT_TRUE(waitFrames(60)) << "play stopped";
    closeAndExpectZero();
}

}  // namespace
