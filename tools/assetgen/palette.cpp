/*
 * Reads a colour table from text, one colour per line, and files each colour under both its key
 * and its name. The checks run before anything is stored, and the code after them counts on `fail`
 * not returning.
 */
#include "palette.h"

#include <cstdlib>

#include "text_source.h"

namespace assetgen {

namespace {

// Colours this close to the key would read as see-through green fringes, or be mistaken for it.
constexpr int kMinimumKeyDistance = 60;

int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace

Palette::Palette(const std::filesystem::path& file) {
    const TextSource source(file);
    for (const SourceLine& line : source.lines()) {
        if (line.words.empty()) continue;
        // key  #rrggbb  name
        if (line.words.size() != 3 || line.words[0].size() != 1 || line.words[1].size() != 7 || line.words[1][0] != '#')
            source.fail(line, "expected: key #rrggbb name");
        const char key = line.words[0][0];
        if (key == kSkipKey || key == kClearKey || key == ' ') source.fail(line, "reserved key");
        char* end = nullptr;
        const unsigned long value = std::strtoul(line.words[1].c_str() + 1, &end, 16);
        if (*end != '\0') source.fail(line, "bad colour " + line.words[1]);
        const Rgb c{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
        // The distance sums the three channel differences, so it runs from 0 to 765; a sum of
        // exactly 60 is accepted.
        if (distance(c, kKey) < kMinimumKeyDistance) source.fail(line, "too close to the see-through green");
        if (byKey_.count(key) || byName_.count(line.words[2])) source.fail(line, "key or name used twice");
        byKey_[key] = c;
        byName_[line.words[2]] = c;
    }
}

// Length alone picks the map, with no fallback to the other: a one-character string is looked up
// among the keys even if a colour bears that name.
Rgb Palette::colour(const std::string& keyOrName) const {
    if (keyOrName.size() == 1) {
        auto found = byKey_.find(keyOrName[0]);
        if (found != byKey_.end()) return found->second;
    } else {
        auto found = byName_.find(keyOrName);
        if (found != byName_.end()) return found->second;
    }
    throw SourceError("no palette colour " + keyOrName);
}

}  // namespace assetgen
