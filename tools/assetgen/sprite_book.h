// Sprites written as text: parts and pictures made of pixel maps and a few shapes, finished with
// outlines and shading. Parts are painted once and placed by pictures, possibly mirrored.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "image.h"
#include "palette.h"

namespace assetgen {

class SpriteBook {
public:
    explicit SpriteBook(const Palette& palette) : palette_(palette) {}

    // Reads every part and picture of one source file; pictures may use parts of earlier files.
    void read(const std::filesystem::path& file);

    // Pictures in the order they were read, by output file name (without ".png").
    const std::vector<std::pair<std::string, Image>>& pictures() const { return pictures_; }
    const Image& picture(const std::string& name) const;

private:
    const Palette& palette_;
    std::map<std::string, Image> parts_;
    std::vector<std::pair<std::string, Image>> pictures_;
};

}  // namespace assetgen
