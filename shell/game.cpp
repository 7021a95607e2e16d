#include "shell/game.h"

#include <memory>

#include "platform/platform.h"
#include "play/play_frame.h"

namespace {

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
            case ScreenState::Play: runPlayFrame(game.world, game.assets, game.shell.screen); break;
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
    SetScreenMode(640, 480, 24, 60);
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
