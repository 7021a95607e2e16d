// Every file of the game is a file of the site, fetched by the page (late_files.js): those the page
// shows before the game (Module.tirpa.firstFiles) at once, the rest once the first frame is on the
// screen, in the order the game asked for them, two at a time; one the game wants meanwhile goes
// first. Until its file has come a handle draws or plays nothing. The order is the shared
// bookkeeping's (late_files/late_file_list.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "web_pieces.h"

namespace web_platform {

// Where a file that came goes: its bytes (valid during the call; null and 0 when it could not be
// had). While the call lasts, the page's library also holds them as tbFiles.arriving (a
// Uint8Array), so a decoder in JavaScript need not copy them back out of the program's memory.
using FileArrived = void (*)(LateKind kind, std::size_t index, const unsigned char* bytes, std::size_t size);

void openFiles(FileArrived arrived, std::uint64_t nowMs);
void closeFiles();

// Asks for one of the game's files (a path as the game gives it, '\' separated). True when the
// page shows it before the game: it is fetched at once and the first frame waits for it.
bool requestFile(LateKind kind, std::size_t index, const char* gamePath);
// The file is wanted now: it goes before those not yet on their way (once).
void hurryFile(LateKind kind, std::size_t index);
// A file the first frame waits for is ready to draw, or never will be.
void firstFileReady();
// Whether the first frame still waits for the page's first files (at most a few seconds).
bool firstFrameWaits(std::uint64_t nowMs);
// The first frame is on the screen: the rest may come.
void startFiles();

}  // namespace web_platform
