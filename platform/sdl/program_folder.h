// On Windows the game is started by double-click, shortcut or command line from any folder, and
// its graphic/ and sound/ lie beside its .exe: the program folder becomes the working folder.
#pragma once

namespace sdl_layer {

void enterProgramFolder();

}  // namespace sdl_layer
