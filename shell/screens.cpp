// The Title and Result screens.
#include "game.h"
#include "platform.h"
#include "play_world_reset.h"

namespace {

constexpr std::int32_t kTitleClickGate = 10;  // the first 11 Title frames ignore clicks

// Called every frame: the music is started in play-once mode, so starting it again whenever it has
// fallen silent is what makes it repeat.
void playIfSilent(std::int32_t music) {
    if (IsSoundPlaying(music) != 1) PlaySound(music, kPlayOnce, 1);
}

}  // namespace

// The whole button value is compared, so holding the left button counts once, but pressing or
// releasing another button meanwhile counts again.
bool isClick(const ShellState& shell) {
    return (shell.mouseButtons & kMouseLeft) != 0 && shell.mouseButtons != shell.previousMouseButtons;
}

void runTitleFrame(Game& game) {
    const Music& music = game.assets.music;
    playIfSilent(music.titleAndHappyEnd);
    game.shell.mouseButtons = ReadMouseButtons();
    if (isClick(game.shell) && game.world.frameCounter > kTitleClickGate) {
        game.shell.screen = ScreenState::Play;
        // This zeroes frameCounter before the increment below, so the first play frame finds it at
        // 1.
        resetPlayWorld(game.world);
        StopSound(music.titleAndHappyEnd);
    }
    game.world.frameCounter += 1;
    ClearScreen();
    DrawImage(0, 0, game.assets.titleScreen, 1);
    DrawTextDefault(130, 435, "ティルパ＆ブルムリ　画面クリックでスタート", MakeColour(255, 255, 255), 0);
    PresentFrame();
}

void runResultFrame(Game& game) {
    const Music& music = game.assets.music;
    const Colour white = MakeColour(255, 255, 255);
    game.shell.mouseButtons = ReadMouseButtons();
    ClearScreen();
    if (game.world.player.lives > 0) {
        playIfSilent(music.titleAndHappyEnd);
        DrawImage(0, 0, game.assets.clearScreen, 1);
        DrawTextWithFont(100, 80, "ゲーム　クリアー！", white, game.assets.resultFont, 0, 0);
    } else {
        playIfSilent(music.gameOver);
        DrawImage(0, 0, game.assets.failedScreen, 1);
        DrawTextWithFont(120, 80, "ゲーム　オーバー", white, game.assets.resultFont, 0, 0);
    }
    if (isClick(game.shell)) {
        game.shell.screen = ScreenState::Title;
        // Both are stopped without asking which result was shown.
        StopSound(music.gameOver);
        StopSound(music.titleAndHappyEnd);
        // Restarts the title's click gate, which would otherwise compare against the count left
        // over from play.
        game.world.frameCounter = 0;
    }
    PresentFrame();
}
