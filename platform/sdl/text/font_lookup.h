// Where the font files are: the operating system's own way of finding faces.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdl_layer {

// A face has the Japanese the game shows when it has these: kana, the kanji of the head-up
// display, the full-width ampersand and the multiplication sign.
inline constexpr std::uint32_t kJapaneseProbe[] = {0x3042, 0x30AB, 0x5FC5, 0x6BBA, 0xFF06, 0x00D7};

struct FontFace {
    std::string file;
    int index = 0;  // the face within a collection file
};

// Offered one face after another, best first, until it returns true (the face was taken). The
// faces are looked up only as far as they are asked for: start-up stays short.
using FaceChooser = std::function<bool(const FontFace&)>;

// Faces that have the kana and kanji the game shows, fixed pitch ones before the others.
void offerJapaneseFaces(const FaceChooser& choose);

// Any faces at all, for when no face has Japanese: at least the Latin texts show.
void offerFallbackFaces(const FaceChooser& choose);

// The face that best matches a face name ("VL Gothic"), if there is any face at all.
std::optional<FontFace> matchFace(const char* name);

// For the systems that have no font lookup to ask (Windows, the portable Linux build), the same from
// a short list of font files the program knows by name, best first (font_lookup.cpp).
// The listed faces that have the game's Japanese, until one is taken.
void offerJapaneseFacesOf(const std::vector<FontFace>& faces, const FaceChooser& choose);

// Every listed face, until one is taken.
void offerFallbackFacesOf(const std::vector<FontFace>& faces, const FaceChooser& choose);

// Every name the game asks for is a Japanese fixed-pitch face: the best listed one stands in for it.
std::optional<FontFace> bestFaceOf(const std::vector<FontFace>& faces);

}  // namespace sdl_layer
