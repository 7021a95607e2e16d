// Where the font files are: the operating system's own way of finding faces.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sdl_layer {

struct FontFace {
    std::string file;
    int index = 0;  // the face within a collection file
};

// Faces that have the kana and kanji the game shows, best first: fixed pitch ones before the
// others. The text service takes the first that is evenly pitched.
std::vector<FontFace> japaneseFaces();

// Any faces at all, best first, for when no face has Japanese: at least the Latin texts show.
std::vector<FontFace> fallbackFaces();

// The face that best matches a face name ("VL Gothic"), if there is any face at all.
std::optional<FontFace> matchFace(const char* name);

}  // namespace sdl_layer
