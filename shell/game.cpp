#include "game.h"

#include <memory>

#include "platform.h"
#include "play_frame.h"
#include "screen_geometry.h"

namespace {

// What the game asks of the screen; it relies on the surface size and the frame rate only.
constexpr int kColourBits = 24;
constexpr int kFramesPerSecond = 60;

void startPlatformConfig() {
    ChangeWindowMode(1);
    SetWindowTitle("Tirpa & Brumli");
    SetLogFileOutput(0);
}

void mainLoop(Game& game, const FrameObserver& afterFrame) {
    if (ProcessMessages() != 0) return;
    for (;;) {
        switch (game.shell.screen) {
            case ScreenState::Title: runTitleFrame(game); break;
            case ScreenState::Play: {
                const Assets& a = game.assets;
                runPlayFrame(game.world, a.play, a.music, a.effects, game.shell.screen);
                break;
            }
            case ScreenState::Result: runResultFrame(game); break;
        }
        game.shell.previousMouseButtons = game.shell.mouseButtons;
        if (afterFrame) afterFrame(game);
        if (ProcessMessages() != 0) return;
    }
}

}  // namespace

int runGame(const FrameObserver& afterFrame) {
    startPlatformConfig();
    if (InitPlatform() == -1) return -1;
    SetScreenMode(kScreenWidth, kScreenHeight, kColourBits, kFramesPerSecond);
    SetDrawTargetBackBuffer(kBackBuffer);
    SetBackgroundColour(0, 0, 0);
    SetTransparentColour(0, 255, 0);
    SetCursorVisible(0);

    // Every record starts with its start values: the Title screen, no buttons, a fresh play world.
    // The game state lives on the heap so tools can run many games in turn.
    auto game = std::make_unique<Game>();
    loadAssets(game->assets);

    mainLoop(*game, afterFrame);
    ShutdownPlatform();
    return 0;
}
