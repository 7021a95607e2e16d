#include "late_files.h"

#include <emscripten.h>

#include <optional>
#include <string>

extern "C" {
// Queues the file (fetched at once when it is one of the page's first files: returns 1 then).
int tb_web_files_request(int kind, int index, const char* path);
void tb_web_files_hurry(int kind, int index);
void tb_web_files_start();
void tb_web_files_close();
}

namespace web_platform {

namespace {

struct FilesState {
    FileArrived arrived = nullptr;
    LateFileList list;
};

std::optional<FilesState> gFiles;

// The site's name of a game's file: '/' separated.
std::string sitePath(const char* gamePath) {
    std::string path(gamePath);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace

void openFiles(FileArrived arrived, std::uint64_t nowMs) { gFiles.emplace(FilesState{arrived, LateFileList(nowMs)}); }

void closeFiles() {
    if (gFiles) tb_web_files_close();
    gFiles.reset();
}

bool requestFile(LateKind kind, std::size_t index, const char* gamePath) {
    if (!gFiles) return false;
    LateRequest request{kind, index, sitePath(gamePath), false};
    const bool first = tb_web_files_request(static_cast<int>(kind), static_cast<int>(index), request.path.c_str()) != 0;
    gFiles->list.add(std::move(request), first);
    return first;
}

void hurryFile(LateKind kind, std::size_t index) {
    if (gFiles && gFiles->list.hurry(kind, index)) tb_web_files_hurry(static_cast<int>(kind), static_cast<int>(index));
}

void firstFileReady() {
    if (gFiles) gFiles->list.firstReady();
}

bool firstFrameWaits(std::uint64_t nowMs) { return gFiles && gFiles->list.firstFrameWaits(nowMs); }

void startFiles() {
    if (gFiles && gFiles->list.start()) tb_web_files_start();
}

}  // namespace web_platform

using namespace web_platform;

// A file came (size bytes at bytes; null when it could not be had): to the part that asked for it.
extern "C" EMSCRIPTEN_KEEPALIVE void tb_web_files_arrived(int kind, int index, const unsigned char* bytes, int size) {
    if (!gFiles || index < 0 || size < 0) return;
    gFiles->arrived(static_cast<LateKind>(kind), static_cast<std::size_t>(index), bytes,
                    static_cast<std::size_t>(size));
}
