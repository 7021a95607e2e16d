// The program's entry: the game takes no command line and keeps no settings.
#include "game.h"
#include "progress_report.h"

#if defined(_WIN32)
#include <windows.h>
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return runGame(progressReport()); }
#else
int main() { return runGame(progressReport()); }
#endif
