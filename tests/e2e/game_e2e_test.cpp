// The real game on a virtual X server with real mouse events, real pictures and the dummy audio
// driver: what a player sees and does, from the title to the result screen and back.
#include <algorithm>

#include "real_game.h"

namespace {

using namespace std::chrono_literals;

TEST_F(RealGame, OpensItsWindowOnTheTitleScreenWithThePrompt) {
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_EQ(window->caption(), "Tirpa & Brumli");
    ASSERT_TRUE(showsTitle());
    const Picture shot = window->grab();
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);
    shot.save(kData + "/e2e-title.png");
    EXPECT_GT(promptPixels(shot), 300) << "no prompt text over the title picture";
    closeAndExpectZero();
}

TEST_F(RealGame, ClicksInTheFirstFramesAndHeldButtonsStartNothingAFreshClickStartsPlay) {
    ASSERT_NO_FATAL_FAILURE(launch());
    window->moveTo(320, 240);
    const auto pressed = press();  // right after the first frame
    ASSERT_TRUE(pressed);
    ASSERT_LE(pressed->frame, 11) << "the press came after the title's first frames";
    EXPECT_EQ(pressed->screen, "Title") << "a click in the first frames started a run";
    const auto held = waitFrame(pressed->frame + 12);  // held on past the first frames
    ASSERT_TRUE(held);
    EXPECT_EQ(held->buttons, kLeft);
    EXPECT_EQ(held->screen, "Title") << "a held button started a run";
    const auto released = release();
    ASSERT_TRUE(released);
    EXPECT_EQ(released->screen, "Title");
    EXPECT_TRUE(showsTitle());
    const auto fresh = press();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->screen, "Play") << "a fresh click did not start play in the frame that read it";
    EXPECT_TRUE(release());
    closeAndExpectZero();
}

// A click whose release follows its press by 1 ms falls between two frames: the game still reads
// it, for exactly one frame.
TEST_F(RealGame, AClickQuickerThanAFrameStillStartsPlay) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_TRUE(waitFrame(12)) << "no twelfth frame: the first eleven ignore clicks";
    ASSERT_TRUE(moveTo(320, 240));
    window->quickClick(1);
    const auto play = waitScreen("Play");
    ASSERT_TRUE(play) << "the quick click was lost";
    EXPECT_EQ(play->buttons, kLeft);
    const auto next = waitFrame(play->frame + 1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->buttons, 0) << "the click was read for more than one frame";
    closeAndExpectZero();
}

TEST_F(RealGame, TheArcherFollowsThePointerIsClampedAndShoots) {
    const Picture archer = loadPicture(kData + "/graphic/tirpa.png");
    const Picture arrow = loadPicture(kData + "/graphic/tirpa_ya.png");
    ASSERT_GT(archer.width, 0);
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(startRun());
    auto locate = [&](int x, int y) {
        Match best;
        for (int i = 0; i < 6; ++i) {  // a blinking archer is hidden in some frames
            const Match m = findSprite(window->grab(), archer, x, y, 6);
            if (m.score < best.score) best = m;
            waitFrames(1);
        }
        return best;
    };
    ASSERT_TRUE(moveTo(200, 300));  // presented by the frame that read it
    Match m = locate(200, 300);
    EXPECT_LT(m.score, 12) << "archer not found near the pointer";
    EXPECT_EQ(m.x, 200);
    EXPECT_EQ(m.y, 300);
    window->grab().save(kData + "/e2e-play.png");

    window->moveTo(900, -100);  // far outside the window: held at the field's top-right corner
    ASSERT_TRUE(waitReport(*game, [](const FrameReport& r) { return r.x >= 640; }));
    m = locate(624, 31);
    EXPECT_LT(m.score, 12);
    EXPECT_EQ(m.x, 624);
    EXPECT_EQ(m.y, 31);

    ASSERT_TRUE(moveTo(100, 240));
    ASSERT_TRUE(press());
    ASSERT_TRUE(waitFrames(30));  // half a second of shooting
    const Picture shot = window->grab();
    ASSERT_TRUE(release());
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
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(startRun());
    // Standing still without shooting: enemies, their shots and above all the homing ghosts find
    // the archer until the lives are gone.
    ASSERT_TRUE(moveTo(320, 240));
    if (clickBack) {
        ASSERT_TRUE(waitFrames(300));                      // five seconds into the battle
        window->grab().save(kData + "/e2e-battle.png");  // the README's picture of play
    }
    ASSERT_TRUE(waitScreen("Result", 200s)) << "the run did not end";
    ASSERT_TRUE(showsGameOver()) << "no game-over screen";
    if (clickBack) {
        ASSERT_TRUE(click());
        EXPECT_TRUE(waitScreen("Title")) << "a click did not return to the title";
        EXPECT_TRUE(showsTitle());
    }
    closeAndExpectZero();
}

INSTANTIATE_TEST_SUITE_P(RealGame, RunToTheEnd, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ClickBackToTitle" : "CloseOnResult"; });

TEST_F(RealGame, ClosingDuringPlayEndsWithZero) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(startRun());
    ASSERT_TRUE(waitFrames(30));
    closeAndExpectZero();
}

TEST_F(RealGame, WithoutAnAudioDeviceThegamePlaysSilently) {
    ASSERT_NO_FATAL_FAILURE(launch({{"SDL_AUDIODRIVER", "no-such-audio-driver"}}));
    ASSERT_TRUE(showsTitle()) << game->stderrText();
    ASSERT_NO_FATAL_FAILURE(startRun());
    closeAndExpectZero();
}

TEST_F(RealGame, TheInstalledGameStartsFromItsLauncherInAnyFolder) {
    ASSERT_NO_FATAL_FAILURE(launch({}, std::string(INSTALL_PREFIX) + "/games/tirpa-brumli", "/"));
    EXPECT_EQ(window->caption(), "Tirpa & Brumli");
    EXPECT_TRUE(showsTitle()) << "the installed game did not find its pictures";
    closeAndExpectZero();
}

TEST(NoDisplay, TheGameEndsWithMinusOneAndSaysWhy) {
    GameProcess game(kGame, kData, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    const auto code = game.waitExit(kPatience);
    ASSERT_TRUE(code.has_value()) << "the game ran on without a display";
    EXPECT_EQ(*code, -1);
    const std::string err = game.stderrText();
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
