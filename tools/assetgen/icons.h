// The desktop icons at the usual theme sizes, made from the archer's own pixels.
#pragma once

#include <vector>

#include "image.h"

namespace assetgen {

struct Icon {
    int size = 0;  // width and height in pixels
    Image picture;
    bool maskable = false;  // opaque, its art inside the central circle a launcher may cut out
};

// The archer on a transparent square at 16, 24, 32, 48, 64, 128 and 256 pixels. Every size is the
// 48 or the 64 pixel picture scaled by a whole number, so no pixel is ever blended.
std::vector<Icon> paintIcons(const Image& archer);

// The web app's icons: the archer on a transparent square at 192 and 512 pixels (the 64 pixel icon
// enlarged 3 and 8 times), and a maskable 512 pixel one on an opaque `background`, the archer
// enlarged as much as a whole factor allows inside the central circle of 80 % of the size that
// every mask keeps.
std::vector<Icon> paintWebIcons(const Image& archer, Rgb background);

}  // namespace assetgen
