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

// What the frames run on: the game and its observer, on the heap, since in a web page the frames
// outlive the call that started them.
struct GameRun {
    std::unique_ptr<Game> game = std::make_unique<Game>();
    FrameObserver afterFrame;
};

// One turn of the main loop: a frame of the current screen (ending with its PresentFrame), the
// buttons it read kept for the next, the observer, then the window's messages. False once the
// window is closed.
bool runFrame(void* context) {
    GameRun& run = *static_cast<GameRun*>(context);
    Game& game = *run.game;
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
    if (run.afterFrame) run.afterFrame(game);
    return ProcessMessages() == 0;
}

// After the last frame: the platform shut down, then the game let go.
void endRun(void* context) {
    ShutdownPlatform();
    delete static_cast<GameRun*>(context);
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
    auto run = std::make_unique<GameRun>();
    run->afterFrame = afterFrame;
    loadAssets(run->game->assets);

    // In a web page RunFrames does not return; endRun ends the game there as everywhere.
    if (ProcessMessages() != 0) {
        endRun(run.release());
        return 0;
    }
    GameRun* frames = run.release();
    try {
        RunFrames(runFrame, endRun, frames);
    } catch (...) {
        delete frames;  // a frame threw (a tool's scripted input ran out of range): endRun never ran
        throw;
    }
    return 0;
}
