// The folder the program's own file lies in. On Windows the game is started by double-click,
// shortcut or command line from any folder, and its graphic/ and sound/ lie beside its .exe; so
// do they beside the portable Linux build's program, in a folder unpacked anywhere.
#pragma once

#include <filesystem>

namespace sdl_layer {

// The program's folder (SDL's base path), or an empty path when the system cannot tell.
std::filesystem::path programFolder();

// The program folder becomes the working folder; it stays as it was when that fails.
void enterProgramFolder();

}  // namespace sdl_layer
