// Font faces in the portable Linux build, which has no fontconfig to ask (it would need the system's
// libfontconfig and libexpat, which the folder must not): the VL Gothic it ships in the font folder
// beside its program, the face the Windows game falls back on. A Japanese fixed-pitch face; the text
// layer still checks its half- and full-width advances.
#include "font_lookup.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <vector>

#include "files/program_folder.h"

namespace sdl_layer {

namespace {

constexpr int kProbeSize = 16;

std::vector<FontFace> bundledFaces() {
    const std::filesystem::path program = programFolder();
    if (program.empty()) return {};
    const std::filesystem::path file = program / "font" / "VL-Gothic-Regular.ttf";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    return {{file.string(), 0}};
}

bool coversJapanese(const FontFace& face) {
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), kProbeSize, face.index);
    if (font == nullptr) return false;
    bool all = true;
    for (Uint32 c : kJapaneseProbe) all = all && TTF_GlyphIsProvided32(font, c) != 0;
    TTF_CloseFont(font);
    return all;
}

}  // namespace

void offerJapaneseFaces(const FaceChooser& choose) {
    for (const FontFace& face : bundledFaces())
        if (coversJapanese(face) && choose(face)) return;
}

void offerFallbackFaces(const FaceChooser& choose) {
    for (const FontFace& face : bundledFaces())
        if (choose(face)) return;
}

// Every name the game asks for is a Japanese fixed-pitch face: the bundled one stands in for it.
std::optional<FontFace> matchFace(const char*) {
    const std::vector<FontFace> faces = bundledFaces();
    if (faces.empty()) return std::nullopt;
    return faces.front();
}

}  // namespace sdl_layer
