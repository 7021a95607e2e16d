// The program's entry: the player's options, then the game, which itself takes no command line and
// keeps no settings.
#include "command_line.h"
#include "game.h"
#include "progress_report.h"
#include "start_choices.h"

namespace {

int start(int argc, const char* const* argv) {
    PlayerOptions options;
    if (const auto status = readCommandLine(argc, argv, options)) return *status;
    SetStartChoices(options.fullscreen, options.mute);
    return runGame(progressReport());
}

}  // namespace

#if defined(_WIN32)
#include <stdlib.h>
#include <windows.h>
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return start(__argc, __argv); }
#else
int main(int argc, char** argv) { return start(argc, argv); }
#endif
