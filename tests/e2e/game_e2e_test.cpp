// The real game on a virtual X server with real mouse events, real pictures and the dummy audio
// driver: what a player sees and does, from the title to the result screen and back.
#include <algorithm>

#include "real_game.h"

namespace {

using namespace std::chrono_literals;

TEST_F(RealGame, OpensItsWindowOnTheTitleScreenWithThePrompt) {
    launch();
    EXPECT_EQ(window->caption(), "Tirpa & Brumli");
    ASSERT_TRUE(waitFor([&] { return showsTitle(); }, 3s));
    const Picture shot = window->grab();
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);
    shot.save(kData + "/e2e-title.png");
    int changed = 0;  // the prompt's text drawn over the picture
    for (int y = 435; y < 452; ++y)
        for (int x = 130; x < 560; ++x) {
            const Rgb &p = shot.at(x, y), &t = title.at(x, y);
            if (std::abs(p.r - t.r) + std::abs(p.g - t.g) + std::abs(p.b - t.b) > 120) ++changed;
        }
    EXPECT_GT(changed, 300) << "no prompt text over the title picture";
    closeAndExpectZero();
}

TEST_F(RealGame, ClicksInTheFirstFramesAndHeldButtonsStartNothingAFreshClickStartsPlay) {
    launch();
    ASSERT_TRUE(waitFirstFrame());
    window->moveTo(320, 240);
    window->press(1);  // within the title's first eleven frames
    sleepMs(50);
    window->release(1);
    sleepMs(600);
    EXPECT_TRUE(showsTitle()) << "a click in the first frames started a run";
    window->press(1);
    sleepMs(400);
    window->press(3);  // the left button held while another changes: a click by the rule
    sleepMs(100);
    window->release(3);
    window->release(1);
    ASSERT_TRUE(waitFor([&] { return !showsTitle(); }, 2s));
    closeAndExpectZero();
}

TEST_F(RealGame, TheArcherFollowsThePointerIsClampedAndShoots) {
    const Picture archer = loadPicture(kData + "/graphic/tirpa.png");
    const Picture arrow = loadPicture(kData + "/graphic/tirpa_ya.png");
    ASSERT_GT(archer.width, 0);
    launch();
    startRun();
    auto locate = [&](int x, int y) {
        Match best;
        for (int i = 0; i < 6; ++i) {  // a blinking archer is hidden in some frames
            const Match m = findSprite(window->grab(), archer, x, y, 6);
            if (m.score < best.score) best = m;
            sleepMs(20);
        }
        return best;
    };
    window->moveTo(200, 300);
    sleepMs(150);
    Match m = locate(200, 300);
    EXPECT_LT(m.score, 12) << "archer not found near the pointer";
    EXPECT_EQ(m.x, 200);
    EXPECT_EQ(m.y, 300);
    window->grab().save(kData + "/e2e-play.png");

    window->moveTo(900, -100);  // far outside the window: held at the field's top-right corner
    sleepMs(150);
    m = locate(624, 31);
    EXPECT_LT(m.score, 12);
    EXPECT_EQ(m.x, 624);
    EXPECT_EQ(m.y, 31);

    window->moveTo(100, 240);
    sleepMs(100);
    window->press(1);
    sleepMs(500);
    const Picture shot = window->grab();
    window->release(1);
    int arrows = 0;
    for (int x = 130; x < 630; x += 10) {
        const Match a = findSprite(shot, arrow, x, 235, 5);
        if (a.score < 10) ++arrows, x += 20;
    }
    EXPECT_GE(arrows, 2) << "no arrows in flight to the right of the archer";
    closeAndExpectZero();
}

class RunToTheEnd : public RealGame, public ::testing::WithParamInterface<bool> {};

TEST_P(RunToTheEnd, LosingEveryLifeShowsGameOverThenTheTitleOrCloses) {
    const bool clickBack = GetParam();
    launch();
    startRun();
    // Standing still without shooting: enemies, their shots and above all the homing ghosts find
    // the archer until the lives are gone.
    window->moveTo(320, 240);
    sleepMs(5000);
    if (clickBack) window->grab().save(kData + "/e2e-battle.png");  // the README's picture of play
    ASSERT_TRUE(waitFor([&] { return showsGameOver(); }, 150s)) << "no game-over screen";
    if (clickBack) {
        sleepMs(200);
        window->click();
        EXPECT_TRUE(waitFor([&] { return showsTitle(); }, 2s)) << "a click did not return to the title";
    }
    closeAndExpectZero();
}

INSTANTIATE_TEST_SUITE_P(RealGame, RunToTheEnd, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ClickBackToTitle" : "CloseOnResult"; });

TEST_F(RealGame, ClosingDuringPlayEndsWithZero) {
    launch();
    startRun();
    sleepMs(500);
    closeAndExpectZero();
}

TEST_F(RealGame, WithoutAnAudioDeviceThegamePlaysSilently) {
    launch({{"SDL_AUDIODRIVER", "no-such-audio-driver"}});
    ASSERT_TRUE(waitFor([&] { return showsTitle(); }, 3s)) << game->stderrText();
    startRun();
    closeAndExpectZero();
}

TEST_F(RealGame, TheInstalledGameStartsFromItsLauncherInAnyFolder) {
    const std::string prefix = INSTALL_PREFIX;
    game = std::make_unique<GameProcess>(prefix + "/games/tirpa-brumli", "/",
                                         std::map<std::string, std::string>{{"DISPLAY", display->name()},
                                                                            {"SDL_AUDIODRIVER", "dummy"}});
    window = std::make_unique<GameWindow>(*display, game->pid());
    ASSERT_TRUE(window->find(10s)) << game->stderrText();
    EXPECT_EQ(window->caption(), "Tirpa & Brumli");
    EXPECT_TRUE(waitFor([&] { return showsTitle(); }, 3s)) << "the installed game did not find its pictures";
    closeAndExpectZero();
}

TEST(NoDisplay, TheGameEndsWithMinusOneAndSaysWhy) {
    GameProcess game(kGame, kData, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    const auto code = game.waitExit(10s);
    ASSERT_TRUE(code.has_value()) << "the game ran on without a display";
    EXPECT_EQ(*code, -1);
    const std::string err = game.stderrText();
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
