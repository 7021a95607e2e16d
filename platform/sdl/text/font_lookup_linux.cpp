// Font faces found through fontconfig.
#include "font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <vector>

namespace sdl_layer {

namespace {

// Where the faces are looked for, in order: fixed pitch with Japanese, any face with Japanese, then
// anything at all.
constexpr const char* kJapanesePatterns[] = {"monospace:lang=ja", "sans-serif:lang=ja"};
constexpr const char* kAnyPatterns[] = {"monospace", "sans-serif"};

bool coversJapanese(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || chars == nullptr) return false;
    for (FcChar32 c : kJapaneseProbe)
        if (!FcCharSetHasChar(chars, c)) return false;
    return true;
}

bool readFace(FcPattern* font, FontFace& face) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return false;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    face = {reinterpret_cast<const char*>(file), index};
    return true;
}

FcPattern* preparedPattern(const char* text) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(text));
    if (pattern == nullptr) return nullptr;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// The faces fontconfig offers for a pattern, best first; with japanese, only faces that cover it.
void addFaces(const char* text, bool japanese, std::vector<FontFace>& faces) {
    if (!FcInit()) return;
    FcPattern* pattern = preparedPattern(text);
    if (pattern == nullptr) return;
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* font = FcFontRenderPrepare(nullptr, pattern, set->fonts[i]);
            FontFace face;
            if (font && (!japanese || coversJapanese(font)) && readFace(font, face)) faces.push_back(face);
            if (font) FcPatternDestroy(font);
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
}

// A pattern's faces are looked up only when the ones before did not do.
void offerFaces(const auto& patterns, bool japanese, const FaceChooser& choose) {
    for (const char* pattern : patterns) {
        std::vector<FontFace> faces;
        addFaces(pattern, japanese, faces);
        for (const FontFace& face : faces)
            if (choose(face)) return;
    }
}

}  // namespace

void offerJapaneseFaces(const FaceChooser& choose) { offerFaces(kJapanesePatterns, true, choose); }
void offerFallbackFaces(const FaceChooser& choose) { offerFaces(kAnyPatterns, false, choose); }

std::optional<FontFace> matchFace(const char* text) {
    if (text == nullptr || !FcInit()) return std::nullopt;
    FcPattern* pattern = preparedPattern(text);
    if (pattern == nullptr) return std::nullopt;
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FontFace face;
    const bool found = font != nullptr && readFace(font, face);
    if (font) FcPatternDestroy(font);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;
    return face;
}

}  // namespace sdl_layer
