// Faces from a list of font files, for the systems without a font lookup.
#include "font_lookup.h"

#include <SDL_ttf.h>

namespace sdl_layer {

namespace {

// Glyph coverage does not depend on the size; SDL_ttf just needs one to open a face.
constexpr int kProbeSize = 16;

// A face that cannot be opened counts as not covering.
bool coversJapanese(const FontFace& face) {
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), kProbeSize, face.index);
    if (font == nullptr) return false;
    bool all = true;
    // After the first missing character, && skips the remaining lookups, and the loop still
    // reaches the close below.
    for (Uint32 c : kJapaneseProbe) all = all && TTF_GlyphIsProvided32(font, c) != 0;
    TTF_CloseFont(font);
    return all;
}

}  // namespace

// Faces are probed one at a time, so those after the taken one are never opened.
void offerJapaneseFacesOf(const std::vector<FontFace>& faces, const FaceChooser& choose) {
    for (const FontFace& face : faces)
        if (coversJapanese(face) && choose(face)) return;
}

void offerFallbackFacesOf(const std::vector<FontFace>& faces, const FaceChooser& choose) {
    for (const FontFace& face : faces)
        if (choose(face)) return;
}

// The front face is returned unopened, so the caller must handle a failed open.
std::optional<FontFace> bestFaceOf(const std::vector<FontFace>& faces) {
    if (faces.empty()) return std::nullopt;
    return faces.front();
}

}  // namespace sdl_layer
