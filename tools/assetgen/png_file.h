// Writes a picture as a PNG with no time stamp, so equal pictures give equal bytes.
#pragma once

#include <filesystem>

#include "image.h"

namespace assetgen {

// An 8-bit RGB PNG. With `keyTransparent` the key colour is marked transparent in the file itself
// (for pictures shown outside the game, such as the desktop icon).
void writePng(const std::filesystem::path& file, const Image& image, bool keyTransparent = false);

// The same picture as a palette PNG, at the fewest bits per pixel its colours need: a fraction of
// the RGB file's size for pictures that travel with a web page. At most 256 colours.
void writeIndexedPng(const std::filesystem::path& file, const Image& image, bool keyTransparent = false);

}  // namespace assetgen
