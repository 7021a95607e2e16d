#include "late_files.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "paths.h"

namespace sdl_layer {

namespace {

bool gFilesComeLater = kFilesComeLater;  // kept from one start to the next
LateFilesState* gLate = nullptr;         // while the platform runs

}  // namespace

void setFilesComeLater(bool later) { gFilesComeLater = later; }

bool fileComesLater(const char* path) {
    if (path == nullptr || !gFilesComeLater) return false;
    std::error_code error;
    return !std::filesystem::exists(nativeFilePath(path), error);
}

void openLateFiles(LateFilesState& late, LateFileDelivery deliver) {
    late.openedMs = SDL_GetTicks64();
    late.deliver = deliver;
    gLate = &late;
}

void closeLateFiles() { gLate = nullptr; }

bool requestLateFile(LateKind kind, std::size_t index, const char* path) {
    if (gLate == nullptr) return false;
    LateRequest request{kind, index, nativePath(path)};
    const bool first = pageRequestFile(kind, index, request.path);
    gLate->requests.push_back(std::move(request));
    if (first) ++gLate->firstPending;
    return first;
}

void hurryLateFile(LateKind kind, std::size_t index) {
    if (gLate == nullptr) return;
    const auto found = std::find_if(gLate->requests.begin(), gLate->requests.end(), [&](const LateRequest& r) {
        return r.kind == kind && r.index == index;
    });
    if (found == gLate->requests.end() || found->hurried) return;
    found->hurried = true;
    pageHurryFile(kind, index);
}

void firstFileReady() {
    if (gLate != nullptr && gLate->firstPending > 0) --gLate->firstPending;
}

void startLateFiles() {
    if (gLate == nullptr || gLate->started) return;
    gLate->started = true;
    pageStartFiles();
}

bool firstFrameWaits() {
    return gLate != nullptr && gLate->firstPending > 0 && SDL_GetTicks64() - gLate->openedMs < kFirstFilesWaitMs;
}

void lateFileArrived(LateKind kind, std::size_t index, std::optional<std::vector<unsigned char>> bytes) {
    if (gLate != nullptr && gLate->deliver != nullptr) gLate->deliver(kind, index, std::move(bytes));
}

}  // namespace sdl_layer
