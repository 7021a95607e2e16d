// Font faces in the portable Linux build, which has no fontconfig to ask (it would need the system's
// libfontconfig and libexpat, which the folder must not): the VL Gothic it ships in the font folder
// beside its program, the face the Windows game falls back on. A Japanese fixed-pitch face; the text
// layer still checks its half- and full-width advances.
#include "font_lookup.h"

#include <filesystem>
#include <vector>

#include "files/program_folder.h"

namespace sdl_layer {

namespace {

std::vector<FontFace> bundledFaces() {
    const std::filesystem::path program = programFolder();
    if (program.empty()) return {};
    const std::filesystem::path file = program / "font" / "VL-Gothic-Regular.ttf";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    return {{file.string(), 0}};
}

}  // namespace

void offerJapaneseFaces(const FaceChooser& choose) { offerJapaneseFacesOf(bundledFaces(), choose); }

void offerFallbackFaces(const FaceChooser& choose) { offerFallbackFacesOf(bundledFaces(), choose); }

std::optional<FontFace> matchFace(const char*) { return bestFaceOf(bundledFaces()); }

}  // namespace sdl_layer
