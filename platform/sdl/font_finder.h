// Font files found through fontconfig.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sdl_layer {

struct FontFace {
    std::string file;
    int index = 0;  // the face within a collection file
};

// The faces fontconfig offers for a pattern ("monospace:lang=ja", "VL Gothic"), best first;
// with japanese, only faces that have the kana and kanji the game shows.
std::vector<FontFace> findFaces(const char* pattern, bool japanese);

// The face fontconfig matches best to a pattern, if it has any at all.
std::optional<FontFace> matchFace(const char* pattern);

}  // namespace sdl_layer
