// In a web page there is no font on the machine to ask for: the page's data brings the game's own
// fixed-pitch Japanese face, reduced to the characters the game draws.
#include "font_lookup.h"

namespace sdl_layer {

namespace {

const FontFace kBundledFace{"font/default.ttf", 0};

}  // namespace

void offerJapaneseFaces(const FaceChooser& choose) { choose(kBundledFace); }

void offerFallbackFaces(const FaceChooser& choose) { choose(kBundledFace); }

std::optional<FontFace> matchFace(const char* name) {
    if (name == nullptr) return std::nullopt;
    return kBundledFace;
}

}  // namespace sdl_layer
