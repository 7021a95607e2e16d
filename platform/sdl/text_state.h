// What the text files tell the rest of the layer (and its tests) about the fonts.
#pragma once

#include <cstddef>

namespace sdl_layer {

int defaultFontHandle();              // kInvalidHandle when no face could be opened
const char* defaultFontFile();        // null then
int textRasterisations();             // texts rasterised since the program started
std::size_t cachedTexts();
int measureText(int font, const char* utf8);  // pixels across, or -1

}  // namespace sdl_layer
