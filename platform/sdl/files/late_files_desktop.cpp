// Off a page nothing fetches files: the tests hand a late file's bytes over themselves.
#include "late_files.h"

namespace sdl_layer {

bool pageRequestFile(LateKind, std::size_t, const std::string&) { return false; }
void pageHurryFile(LateKind, std::size_t) {}
void pageStartFiles() {}

}  // namespace sdl_layer
