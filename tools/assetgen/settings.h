// Named settings of the procedural pictures and sounds: "section NAME" blocks of "key values..."
// lines, read from one text file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "image.h"
#include "palette.h"

namespace assetgen {

class Settings {
public:
    Settings(const std::filesystem::path& file, const std::string& section, const Palette* palette = nullptr);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    const std::vector<std::string>& words(const std::string& key) const;
    double number(const std::string& key, std::size_t index = 0) const;
    int integer(const std::string& key, std::size_t index = 0) const;
    Rgb colour(const std::string& key, std::size_t index = 0) const;
    // Every value word of the key as a colour.
    std::vector<Rgb> colours(const std::string& key) const;

private:
    std::string where_;
    const Palette* palette_;
    std::map<std::string, std::vector<std::string>> values_;
};

}  // namespace assetgen
