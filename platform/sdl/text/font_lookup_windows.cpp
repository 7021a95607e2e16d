// Font faces on Windows, which has no fontconfig: MS Gothic from the Windows fonts folder where it
// is installed, else the VL Gothic the game ships in the font folder beside its .exe. Both are
// Japanese fixed-pitch faces; the text layer still checks their half- and full-width advances.
#include "font_lookup.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <windows.h>

#include <filesystem>
#include <vector>

#include "files/program_folder.h"

namespace sdl_layer {

namespace {

constexpr int kProbeSize = 16;

std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path windowsFonts() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return std::filesystem::path(folder) / L"Fonts";
}

// MS Gothic is the first face of its collection; the bundled face stands alone.
std::vector<FontFace> installedFaces() {
    std::vector<FontFace> faces;
    const std::filesystem::path fonts = windowsFonts(), program = programFolder();
    const std::filesystem::path candidates[] = {fonts.empty() ? fonts : fonts / L"msgothic.ttc",
                                                program.empty() ? program : program / L"font" / L"VL-Gothic-Regular.ttf"};
    for (const std::filesystem::path& file : candidates) {
        std::error_code error;
        if (!file.empty() && std::filesystem::is_regular_file(file, error)) faces.push_back({utf8(file), 0});
    }
    return faces;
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
    for (const FontFace& face : installedFaces())
        if (coversJapanese(face) && choose(face)) return;
}

void offerFallbackFaces(const FaceChooser& choose) {
    for (const FontFace& face : installedFaces())
        if (choose(face)) return;
}

// Every name the game asks for is a Japanese fixed-pitch face: the best of ours stands in for it.
std::optional<FontFace> matchFace(const char*) {
    const std::vector<FontFace> faces = installedFaces();
    if (faces.empty()) return std::nullopt;
    return faces.front();
}

}  // namespace sdl_layer
