/*
 * Tracks files that the page delivers after the program has started. Each request is recorded and
 * handed to the page, which answers whether the file belongs to the first ones; those are counted
 * until they are ready. The first frame waits on that count, within a time limit, and arriving
 * bytes go to the pictures or the sound.
 */
#include "late_files.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "paths.h"
#include "sdl_state.h"

namespace sdl_layer {

void setFilesComeLater(bool later) { lastingState().filesComeLater = later; }

bool fileComesLater(const char* path) {
    if (path == nullptr || !lastingState().filesComeLater) return false;
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // checked also counts as coming later.
    std::error_code error;
    return !std::filesystem::exists(nativeFilePath(path), error);
}

void openLateFiles(LateFilesState& late) { late.openedMs = SDL_GetTicks64(); }

bool requestLateFile(LateFilesState& late, LateKind kind, std::size_t index, const char* path) {
    LateRequest request{kind, index, nativePath(path)};
    // The page is asked before the move below, which empties request.path.
    const bool first = pageRequestFile(kind, index, request.path);
    late.requests.push_back(std::move(request));
    if (first) ++late.firstPending;
    return first;
}

void hurryLateFile(LateFilesState& late, LateKind kind, std::size_t index) {
    const auto found = std::find_if(late.requests.begin(), late.requests.end(), [&](const LateRequest& r) {
        return r.kind == kind && r.index == index;
    });
    // Each file is hurried at most once, and an unknown one not at all.
    if (found == late.requests.end() || found->hurried) return;
    found->hurried = true;
    pageHurryFile(kind, index);
}

void firstFileReady(LateFilesState& late) {
    if (late.firstPending > 0) --late.firstPending;
}

void startLateFiles(LateFilesState& late) {
    if (late.started) return;
    late.started = true;
    pageStartFiles();
}

bool firstFrameWaits(const LateFilesState& late) {
    // The time limit lets the game begin even if a first file never arrives.
    return late.firstPending > 0 && SDL_GetTicks64() - late.openedMs < kFirstFilesWaitMs;
}

void lateFileArrived(LateKind kind, std::size_t index, std::optional<std::vector<unsigned char>> bytes) {
    SdlState* state = sdlState();
    // Bytes that arrive while no platform state exists are dropped.
    if (state == nullptr) return;
    if (kind == LateKind::Picture)
        pictureArrived(state->images, state->late, index, std::move(bytes));
    else
        soundArrived(state->sound, index, std::move(bytes));
}

}  // namespace sdl_layer
