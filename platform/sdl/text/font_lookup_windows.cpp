// Font faces on Windows, which has no fontconfig: MS Gothic from the Windows fonts folder where it
// is installed, else the VL Gothic the game ships in the font folder beside its .exe. Both are
// Japanese fixed-pitch faces; the text layer still checks their half- and full-width advances.
#include "font_lookup.h"

#include <windows.h>

#include <filesystem>
#include <vector>

#include "files/program_folder.h"

namespace sdl_layer {

namespace {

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

}  // namespace

void offerJapaneseFaces(const FaceChooser& choose) { offerJapaneseFacesOf(installedFaces(), choose); }

void offerFallbackFaces(const FaceChooser& choose) { offerFallbackFacesOf(installedFaces(), choose); }

std::optional<FontFace> matchFace(const char*) { return bestFaceOf(installedFaces()); }

}  // namespace sdl_layer
