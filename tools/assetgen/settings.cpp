/*
 * Loads one named section of a settings file and converts its values when they are asked for. The
 * constructor keeps each key's words as text; the typed getters all go through words(), so a
 * missing key fails the same way everywhere. The text source is gone by then, so errors name file,
 * section and key instead of a line. The palette is held by pointer and must outlive the object.
 */
#include "settings.h"

#include <cstdlib>

#include "text_source.h"

namespace assetgen {

// Blocks that repeat the section name are merged, and a key given in two of them counts as a
// duplicate. A key without values is stored with an empty list, so has() is true for it while
// number() fails.
Settings::Settings(const std::filesystem::path& file, const std::string& section, const Palette* palette)
    : where_(file.filename().string() + " [" + section + "]"), palette_(palette) {
    const TextSource source(file);
    bool inside = false, found = false;
    for (const SourceLine& line : source.lines()) {
        if (line.words.empty()) continue;
        if (line.words[0] == "section") {
            inside = source.word(line, 1) == section;
            found = found || inside;
            continue;
        }
        if (!inside) continue;
        if (values_.count(line.words[0])) source.fail(line, "key given twice: " + line.words[0]);
        values_[line.words[0]] = std::vector<std::string>(line.words.begin() + 1, line.words.end());
    }
    if (!found) throw SourceError(where_ + ": no such section");
}

const std::vector<std::string>& Settings::words(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) throw SourceError(where_ + ": missing key " + key);
    return found->second;
}

double Settings::number(const std::string& key, std::size_t index) const {
    const auto& w = words(key);
    if (index >= w.size()) throw SourceError(where_ + ": " + key + " has too few values");
    char* end = nullptr;
    const double value = std::strtod(w[index].c_str(), &end);
    // The whole word must convert: "12px" stops at the p and is refused.
    if (*end != '\0' || end == w[index].c_str()) throw SourceError(where_ + ": " + key + ": not a number: " + w[index]);
    return value;
}

int Settings::integer(const std::string& key, std::size_t index) const {
    const double value = number(key, index);
    // Compares after truncation, so "3.0" passes as 3 while 2.5 against 2 fails.
    if (value != static_cast<int>(value)) throw SourceError(where_ + ": " + key + " must be a whole number");
    return static_cast<int>(value);
}

Rgb Settings::colour(const std::string& key, std::size_t index) const {
    const auto& w = words(key);
    if (index >= w.size()) throw SourceError(where_ + ": " + key + " has too few values");
    if (!palette_) throw SourceError(where_ + ": colours need the palette");
    try {
        return palette_->colour(w[index]);
    } catch (const SourceError& e) {
        // Adds the section and key, which the palette's own message cannot know.
        throw SourceError(where_ + ": " + key + ": " + e.what());
    }
}

std::vector<Rgb> Settings::colours(const std::string& key) const {
    std::vector<Rgb> out;
    for (std::size_t i = 0; i < words(key).size(); ++i) out.push_back(colour(key, i));
    return out;
}

}  // namespace assetgen
