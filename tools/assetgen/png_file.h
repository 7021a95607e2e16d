// Writes a picture as an 8-bit RGB PNG with no time stamp, so equal pictures give equal bytes.
#pragma once

#include <filesystem>

#include "image.h"

namespace assetgen {

// With `keyTransparent` the key colour is marked transparent in the file itself (for pictures shown
// outside the game, such as the desktop icon).
void writePng(const std::filesystem::path& file, const Image& image, bool keyTransparent = false);

}  // namespace assetgen
