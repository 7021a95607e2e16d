/*
 * Holds a pointer to the late files' state from openLateFiles to closeLateFiles; outside that span
 * requests answer false and the other calls that need it do nothing. A request goes to the page
 * and into the list, hurrying and starting reach the page only when the list agrees, and arriving
 * bytes go straight to the deliver function.
 */
#include "late_files.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "paths.h"
#include "start_options.h"

namespace sdl_layer {

namespace {

LateFilesState* gLate = nullptr;  // while the platform runs

}  // namespace

bool fileComesLater(const char* path) {
    if (path == nullptr || !startOptions().filesComeLater) return false;
    std::error_code error;
    // A path that cannot be examined throws nothing and counts as absent, so its file comes later.
    return !std::filesystem::exists(nativeFilePath(path), error);
}

void openLateFiles(LateFilesState& late, LateFileDelivery deliver) {
    late.list = LateFileList(SDL_GetTicks64());
    late.deliver = deliver;
    gLate = &late;
}

void closeLateFiles() { gLate = nullptr; }

bool requestLateFile(LateKind kind, std::size_t index, const char* path) {
    if (gLate == nullptr) return false;
    LateRequest request{kind, index, nativePath(path)};
    // The page is asked before the move below takes the path away, and its answer goes into the
    // list.
    const bool first = pageRequestFile(kind, index, request.path);
    gLate->list.add(std::move(request), first);
    return first;
}

void hurryLateFile(LateKind kind, std::size_t index) {
    if (gLate != nullptr && gLate->list.hurry(kind, index)) pageHurryFile(kind, index);
}

void firstFileReady() {
    if (gLate != nullptr) gLate->list.firstReady();
}

void startLateFiles() {
    if (gLate != nullptr && gLate->list.start()) pageStartFiles();
}

bool firstFrameWaits() {
    return gLate != nullptr && gLate->list.firstFrameWaits(SDL_GetTicks64());
}

void lateFileArrived(LateKind kind, std::size_t index, std::optional<std::vector<unsigned char>> bytes) {
    if (gLate != nullptr && gLate->deliver != nullptr) gLate->deliver(kind, index, std::move(bytes));
}

}  // namespace sdl_layer
