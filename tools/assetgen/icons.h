// The desktop icons at the usual theme sizes, made from the archer's own pixels.
#pragma once

#include <vector>

#include "image.h"

namespace assetgen {

struct Icon {
    int size = 0;  // width and height in pixels
    Image picture;
};

// The archer on a transparent square at 16, 24, 32, 48, 64, 128 and 256 pixels. Every size is the
// 48 or the 64 pixel picture scaled by a whole number, so no pixel is ever blended.
std::vector<Icon> paintIcons(const Image& archer);

}  // namespace assetgen
