// Writes a picture as an 8-bit RGB PNG with no time stamp, so equal pictures give equal bytes.
#pragma once

#include <filesystem>

#include "image.h"

namespace assetgen {

void writePng(const std::filesystem::path& file, const Image& image);

}  // namespace assetgen
