// Line-oriented reading of our asset sources: '# ' starts a comment, words are split on blanks,
// and every error names the file and line it comes from.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SourceLine {
    int number = 0;                  // 1-based line number in the file
    std::string raw;                 // the line as written, comment included
    std::vector<std::string> words;  // blank-separated words before any '#'
};

class TextSource {
public:
    explicit TextSource(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    const std::vector<SourceLine>& lines() const { return lines_; }
    [[noreturn]] void fail(const SourceLine& line, const std::string& message) const;

    double number(const SourceLine& line, std::size_t word) const;
    int integer(const SourceLine& line, std::size_t word) const;
    const std::string& word(const SourceLine& line, std::size_t word) const;

private:
    std::string name_;
    std::vector<SourceLine> lines_;
};

std::size_t commentStart(const std::string& line);
std::vector<std::string> splitWords(const std::string& text);
std::string readWholeFile(const std::filesystem::path& file);

}  // namespace assetgen
