// Files that come after the first frame. A web page starts with only what its first frame needs
// (the program, the font, the picture the page shows before the game); every other picture and
// sound is fetched behind the first frame, in the order the game asks for them. A load of such a
// file answers at once with a handle that draws or plays nothing until the file's bytes have
// arrived, or for ever when they never do, as any handle may.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared_pieces.h"

namespace sdl_layer {

// Where the bytes of a file asked for go: to the part that asked (pictures, sound).
using LateFileDelivery = void (*)(LateKind kind, std::size_t index, std::optional<std::vector<unsigned char>> bytes);

// The late files' part of the platform's state.
struct LateFilesState {
    LateFileDelivery deliver = nullptr;
    LateFileList list;  // on SDL's ticks since the platform started
};

// Whether the file at the game's path comes later: in a page (or a test that says so), a file
// that is not in the page's own data.
bool fileComesLater(const char* path);

void openLateFiles(LateFilesState& late, LateFileDelivery deliver);
void closeLateFiles();
// Asks for the file; its bytes are delivered through lateFileArrived. True when the page shows
// the file itself before the game (its poster): the first frame waits until it is ready.
bool requestLateFile(LateKind kind, std::size_t index, const char* path);
// The file is wanted now: it goes before those not yet on their way.
void hurryLateFile(LateKind kind, std::size_t index);
// A file the first frame waits for is ready to draw, or will never be.
void firstFileReady();
// Once the first frame is on the screen: the rest may come.
void startLateFiles();
bool firstFrameWaits();

// The page's side (late_files_web.cpp); nothing off a page, where tests hand the bytes over
// themselves.
bool pageRequestFile(LateKind kind, std::size_t index, const std::string& path);
void pageHurryFile(LateKind kind, std::size_t index);
void pageStartFiles();

// The bytes of a file asked for, or nothing when it could not be had, handed to the part that
// asked for it.
void lateFileArrived(LateKind kind, std::size_t index, std::optional<std::vector<unsigned char>> bytes);

}  // namespace sdl_layer
