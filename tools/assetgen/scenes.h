// The procedural pictures: the scrolling night sky of play, the title, clear and game-over
// screens, the explosion strips and the contact sheet of every sprite.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "image.h"
#include "palette.h"
#include "pixel_font.h"
#include "sprite_book.h"

namespace assetgen {

struct ArtKit {
    const Palette& palette;
    const SpriteBook& sprites;
    const PixelFont& font;
    std::filesystem::path scenes;      // settings of the screens
    std::filesystem::path explosions;  // settings of the explosion strips
};

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

Image paintBackground(const ArtKit& kit);
Image paintTitle(const ArtKit& kit);
Image paintClear(const ArtKit& kit);
Image paintFailed(const ArtKit& kit);
// One row or grid of cells, as the section of the explosion settings describes.
Image paintExplosionStrip(const ArtKit& kit, const std::string& section);

struct SheetEntry {
    std::string name;
    const Image* image;
};
Image paintContactSheet(const ArtKit& kit, const std::vector<SheetEntry>& entries);

}  // namespace assetgen
