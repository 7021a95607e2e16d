// The one palette every picture is painted from: a key character for the pixel maps and a name
// for the procedural pictures, per colour.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "image.h"

namespace assetgen {

class Palette {
public:
    explicit Palette(const std::filesystem::path& file);

    // A single character is a pixel-map key, a longer word a colour name.
    Rgb colour(const std::string& keyOrName) const;
    bool hasKey(char key) const { return byKey_.count(key) != 0; }
    Rgb key(char key) const { return byKey_.at(key); }
    const std::map<std::string, Rgb>& named() const { return byName_; }

private:
    std::map<char, Rgb> byKey_;
    std::map<std::string, Rgb> byName_;
};

// Keys that are not colours: '.' leaves a map pixel as it is, ',' makes it see-through.
inline constexpr char kSkipKey = '.';
inline constexpr char kClearKey = ',';

}  // namespace assetgen
