// The main loop, the click rule, the Title and Result screens and their music.
#include "platform.h"
#include "support/headless_fixture.h"

namespace {

// A copy of the values a test looks at, taken after each frame because the game object itself
// keeps changing.
struct Frame {
    ScreenState screen;
    std::int32_t frameCounter;
    std::int32_t mouseButtons;
    std::int32_t previousMouseButtons;
    std::int32_t lives;
};

// Runs the whole program for `passes` frames with a mouse script and returns each frame's state.
std::vector<Frame> run(int passes, std::vector<headless::MouseLine> mouse) {
    headless::Config config;
    config.passes = passes;
    // Each mouse line gives frame, x, y and buttons, and holds until the next line: a single press
    // in frame 1 stays down for the rest of the run.
    config.mouse = std::move(mouse);
    config.keepLog = true;
    headless::configure(config);
    std::vector<Frame> frames;
    // The callback sees the state at the end of a frame. Frame n is therefore found at index n - 1
    // of the result. The run must also return 0, so each caller checks a normal exit.
    EXPECT_EQ(runGame([&](const Game& g) {
                  frames.push_back({g.shell.screen, g.world.frameCounter, g.shell.mouseButtons,
                                    g.shell.previousMouseButtons, g.world.player.lives});
              }),
              0);
    EXPECT_EQ(static_cast<int>(frames.size()), passes);
    return frames;
}

std::vector<std::string> callsOfFrame(int frame, const std::string& name) {
    std::vector<std::string> out;
    // The log counts frames from 0 while the tests count from 1, hence the subtraction.
    for (const auto& call : headless::log())
        if (call.frame == frame - 1 && call.name == name) out.push_back(call.json());
    return out;
}

}  // namespace

TEST(ClickRule, NeedsTheLeftButtonAndAChangedValue) {
    // A click needs bit 1 set now and a value different from before. So 3 after 1 counts although
    // the left button was already down, and 2 after 0 does not because the left button is up.
    struct Case {
        int now, before;
        bool click;
    } cases[] = {{1, 0, true},  {1, 1, false}, {0, 1, false}, {2, 0, false}, {3, 1, true},
                 {1, 3, true},  {5, 1, true},  {4, 0, false}, {7, 7, false}, {1, 4, true}};
    for (const Case& c : cases) {
        ShellState s;
        s.mouseButtons = c.now;
        s.previousMouseButtons = c.before;
        EXPECT_EQ(isClick(s), c.click) << c.now << " after " << c.before;
    }
}

TEST(TitleScreen, IgnoresClicksInItsFirstElevenFrames) {
    ScratchCatalogue files;
    // A press in frame 11 (frameCounter 10) is ignored; a fresh press in frame 12 starts the run.
    const auto early = run(14, {{11, 0, 0, 1}, {12, 0, 0, 0}});
    // The early press is released in frame 12, so the button changes again but without the left
    // bit, and this is no click either.
    for (const auto& f : early) EXPECT_EQ(f.screen, ScreenState::Title);
    const auto later = run(14, {{12, 0, 0, 1}});
    // Index 10 is frame 11, before the press; index 11 is frame 12, which ends with the new screen
    // already set.
    EXPECT_EQ(later[10].screen, ScreenState::Title);
    EXPECT_EQ(later[11].screen, ScreenState::Play);
    EXPECT_EQ(later[11].frameCounter, 1);  // reset to 0, then the Title frame's own increment
    EXPECT_EQ(later[12].frameCounter, 2);  // the first play frame
}

TEST(TitleScreen, HoldingTheButtonStartsNothingButAnotherButtonChangeDoes) {
    ScratchCatalogue files;
    // The value changes only in frame 1, where clicks are still ignored. Afterwards it stays 1, so
    // no later frame sees a change.
    const auto held = run(30, {{1, 0, 0, 1}});
    for (const auto& f : held) EXPECT_EQ(f.screen, ScreenState::Title);
    // In frame 20 the value goes from 1 to 3, which is a change with the left button down, and so
    // the run starts.
    const auto chord = run(30, {{1, 0, 0, 1}, {20, 0, 0, 3}});
    EXPECT_EQ(chord[18].screen, ScreenState::Title);
    EXPECT_EQ(chord[19].screen, ScreenState::Play);
}

TEST(TitleScreen, DrawsPictureAndPromptAndKeepsItsMusicGoing) {
    ScratchCatalogue files;
    headless::Config config;
    config.passes = 3;
    config.keepLog = true;
    // Lets a sound end after two frames, so that three passes are enough to see it being started
    // again.
    config.onceSoundFrames = 2;
    headless::configure(config);
    runGame();
    EXPECT_EQ(callsOfFrame(1, "PlaySound"), (std::vector<std::string>{R"(["PlaySound","sound\\title&happyend.ogg",1,1])"}));
    EXPECT_TRUE(callsOfFrame(2, "PlaySound").empty());
    EXPECT_EQ(callsOfFrame(3, "PlaySound").size(), 1U);  // it ended after two frames and starts again
    EXPECT_EQ(callsOfFrame(1, "DrawImage"), (std::vector<std::string>{R"(["DrawImage",0,0,"graphic\\タイトル画面.png",1])"}));
    EXPECT_EQ(callsOfFrame(1, "DrawTextDefault"),
              (std::vector<std::string>{
                  R"(["DrawTextDefault",130,435,"ティルパ＆ブルムリ　画面クリックでスタート",[255,255,255],[0,0,0]])"}));
}

TEST(ResultScreen, ShowsClearOrGameOverByLivesAndReturnsToTitleOnAClick) {
    // Only a positive number of lives counts as cleared; 0 and a negative number both lead to the
    // game over picture, text and music.
    for (int lives : {1, 0, -2}) {
        ScratchCatalogue files;
        headless::Config config;
        config.passes = 4;
        config.keepLog = true;
        config.mouse = {{1, 0, 0, 0}, {3, 0, 0, 1}};
        headless::configure(config);
        // The game is set up by hand, not through runGame, so that it can begin on the Result
        // screen without playing a run first.
        Game game;
        loadAssets(game.assets);
        game.shell.screen = ScreenState::Result;
        game.world.player.lives = lives;
        // Any value other than 0 would do: the 0 expected at the end then proves a reset.
        game.world.frameCounter = 77;
        const bool cleared = lives > 0;
        runResultFrame(game);
        ProcessMessages();
        runResultFrame(game);
        EXPECT_EQ(game.shell.screen, ScreenState::Result);
        // The main loop does this after each frame. Here it is done by hand, so that the press in
        // frame 3 is compared with the buttons of frame 2.
        game.shell.previousMouseButtons = game.shell.mouseButtons;
        ProcessMessages();
        runResultFrame(game);  // frame 3: the click
        EXPECT_EQ(game.shell.screen, ScreenState::Title);
        EXPECT_EQ(game.world.frameCounter, 0);
        const auto draws = callsOfFrame(1, "DrawImage");
        ASSERT_EQ(draws.size(), 1U);
        EXPECT_EQ(draws[0], cleared ? R"(["DrawImage",0,0,"graphic\\clear.png",1])"
                                    : R"(["DrawImage",0,0,"graphic\\failed.png",1])");
        const auto text = callsOfFrame(1, "DrawTextWithFont");
        ASSERT_EQ(text.size(), 1U);
        EXPECT_EQ(text[0], cleared ? R"(["DrawTextWithFont",100,80,"ゲーム　クリアー！",[255,255,255],"font#48",[0,0,0],0])"
                                   : R"(["DrawTextWithFont",120,80,"ゲーム　オーバー",[255,255,255],"font#48",[0,0,0],0])");
        EXPECT_EQ(callsOfFrame(1, "PlaySound"),
                  (std::vector<std::string>{cleared ? R"(["PlaySound","sound\\title&happyend.ogg",1,1])"
                                                    : R"(["PlaySound","sound\\gameover.ogg",1,1])"}));
        // Both tunes are stopped whichever one was playing, so the same two calls are expected for
        // all three values of lives.
        EXPECT_EQ(callsOfFrame(3, "StopSound"),
                  (std::vector<std::string>{R"(["StopSound","sound\\gameover.ogg"])",
                                            R"(["StopSound","sound\\title&happyend.ogg"])"}));
    }
}

TEST(MainLoop, ClosingTheWindowEndsWithZeroOnEveryScreen) {
    ScratchCatalogue files;
    // The return value of 0 is checked inside run. With 0 passes there are no frames, so the last
    // one may be looked at only if the list is not empty.
    for (int passes : {0, 1, 5}) {
        const auto frames = run(passes, {});
        if (!frames.empty()) {
            EXPECT_EQ(frames.back().screen, ScreenState::Title);
        }
    }
    const auto inPlay = run(20, {{12, 0, 0, 1}});
    EXPECT_EQ(inPlay.back().screen, ScreenState::Play);
}

TEST(MainLoop, RecordsPreviousButtonsAfterEachFrameAndPlayLeavesThemAlone) {
    ScratchCatalogue files;
    const auto frames = run(16, {{12, 0, 0, 1}, {14, 0, 0, 0}});
    // Frame 12 holds the press. Both values are 1 at its end because the previous buttons are
    // recorded after the screen has used them.
    EXPECT_EQ(frames[11].mouseButtons, 1);
    EXPECT_EQ(frames[11].previousMouseButtons, 1);
    // Index 14 is frame 15, one frame after the script has released the button. The stored value
    // remains 1 all the same.
    EXPECT_EQ(frames[14].screen, ScreenState::Play);
    EXPECT_EQ(frames[14].mouseButtons, 1);  // play frames read the buttons through their own calls
}
