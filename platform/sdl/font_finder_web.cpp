// In a web page there is no font on the machine to ask for: the page's data brings the game's own
// fixed-pitch Japanese face, reduced to the characters the game draws.
#include "platform/sdl/font_finder.h"

namespace sdl_layer {

namespace {

constexpr const char* kBundledFace = "font/default.ttf";

}  // namespace

std::vector<FontFace> findFaces(const char*, bool) { return {{kBundledFace, 0}}; }

std::optional<FontFace> matchFace(const char* pattern) {
    if (pattern == nullptr) return std::nullopt;
    return FontFace{kBundledFace, 0};
}

}  // namespace sdl_layer
