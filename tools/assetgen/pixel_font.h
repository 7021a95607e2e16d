// A small proportional bitmap font read from text, for the title logo and the contact sheet's
// labels.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "image.h"

namespace assetgen {

class PixelFont {
public:
    explicit PixelFont(const std::filesystem::path& file);

    int height() const { return height_; }
    // Width in pixels of `text` at the given scale, one pixel column of spacing between glyphs.
    int measure(const std::string& text, int scale = 1) const;
    // Paints the glyphs' ink with `c`; returns the width drawn.
    int draw(Image& image, int x, int y, const std::string& text, Rgb c, int scale = 1) const;

private:
    int height_ = 0;
    std::map<char, std::vector<std::string>> glyphs_;  // rows of 'X' (ink) and '.' (blank)
};

}  // namespace assetgen
