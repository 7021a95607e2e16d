/*
 * Loads a text file into numbered lines, each kept both as raw text and as words without comments,
 * and gives checked access to those words. The accessors report problems through fail, which
 * throws a SourceError with file name and line number, so callers need no error codes.
 */
#include "text_source.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetgen {

// Binary mode keeps the bytes the same on every platform; line endings are dealt with by
// TextSource.
std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SourceError("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A comment is a '#' followed by a blank or the line's end, so "#1b1420" stays a colour.
std::size_t commentStart(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')) return i;
    return std::string::npos;
}

TextSource::TextSource(const std::filesystem::path& file) : name_(file.filename().string()) {
    std::istringstream in(readWholeFile(file));
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Blank lines are counted and stored too, so numbers match the file and callers must
        // expect empty word lists.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Without a comment, commentStart returns npos and substr takes the whole line. The raw
        // text keeps its comment.
        lines_.push_back({number, raw, splitWords(raw.substr(0, commentStart(raw)))});
    }
}

// Does not return, which callers such as word rely on before they index.
void TextSource::fail(const SourceLine& line, const std::string& message) const {
    throw SourceError(name_ + ":" + std::to_string(line.number) + ": " + message);
}

const std::string& TextSource::word(const SourceLine& line, std::size_t index) const {
    if (index >= line.words.size()) fail(line, "expected more words");
    return line.words[index];
}

double TextSource::number(const SourceLine& line, std::size_t index) const {
    const std::string& w = word(line, index);
    char* end = nullptr;
    const double value = std::strtod(w.c_str(), &end);
    if (end == w.c_str() || *end != '\0') fail(line, "not a number: " + w);
    return value;
}

// Reads decimal only and wants the whole word, so "2.5" and "0x10" are refused while "010" is 10.
int TextSource::integer(const SourceLine& line, std::size_t index) const {
    const std::string& w = word(line, index);
    char* end = nullptr;
    const long value = std::strtol(w.c_str(), &end, 10);
    if (end == w.c_str() || *end != '\0') fail(line, "not a whole number: " + w);
    return static_cast<int>(value);
}

}  // namespace assetgen
