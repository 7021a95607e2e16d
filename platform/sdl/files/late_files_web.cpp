// The page's side of the late files: late_files_web.js fetches them (a few at a time, hurried ones
// first); what it brings comes back through the entry point below, between animation frames.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "late_files.h"

extern "C" {
int tb_page_request_file(int kind, int index, const char* path);
void tb_page_hurry_file(int kind, int index);
void tb_page_start_files();
}

namespace sdl_layer {

bool pageRequestFile(LateKind kind, std::size_t index, const std::string& path) {
    return tb_page_request_file(static_cast<int>(kind), static_cast<int>(index), path.c_str()) != 0;
}

void pageHurryFile(LateKind kind, std::size_t index) {
    tb_page_hurry_file(static_cast<int>(kind), static_cast<int>(index));
}

void pageStartFiles() { tb_page_start_files(); }

}  // namespace sdl_layer

using namespace sdl_layer;

// The file's bytes (taken over: the page allocated them with malloc), or a null pointer when the
// file could not be had.
extern "C" EMSCRIPTEN_KEEPALIVE void tb_late_file_arrived(int kind, int index, unsigned char* bytes, int size) {
    const std::unique_ptr<unsigned char, void (*)(void*)> owned(bytes, [](void* p) { std::free(p); });
    std::optional<std::vector<unsigned char>> file;
    if (bytes != nullptr && size >= 0) file.emplace(bytes, bytes + size);
    lateFileArrived(static_cast<LateKind>(kind), static_cast<std::size_t>(index), std::move(file));
}
