// The program's entry: the game takes no command line and keeps no settings.
#include "game.h"

#if defined(_WIN32)
#include <windows.h>
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return runGame(); }
#else
int main() { return runGame(); }
#endif
