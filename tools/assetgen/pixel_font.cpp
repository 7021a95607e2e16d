/*
 * Loads glyphs as rows of text and paints or measures strings with them. A single index walks the
 * file, and a glyph's rows are taken straight after its heading. Measuring and drawing step by the
 * same amount per glyph, so a change to the spacing must be made in both.
 */
#include "pixel_font.h"

#include <cctype>

#include "text_source.h"

namespace assetgen {

PixelFont::PixelFont(const std::filesystem::path& file) {
    const TextSource source(file);
    const auto& lines = source.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& w = lines[i].words;
        if (w.empty()) continue;
        if (w[0] == "height") {
            height_ = source.integer(lines[i], 1);
        } else if (w[0] == "glyph") {
            if (height_ <= 0) source.fail(lines[i], "'height' must come first");
            const std::string& name = source.word(lines[i], 1);
            const char c = name == "space" ? ' ' : name == "hash" ? '#' : name[0];
            // A longer name passes only if it was translated: "space" gives ' ', which differs
            // from 's', while "star" gives 's' and is refused.
            if (name.size() != 1 && c == name[0]) source.fail(lines[i], "a glyph is one character, 'space' or 'hash'");
            std::vector<std::string> rows;
            for (int r = 0; r < height_; ++r) {
                // Moves the outer loop's index too, so the rows are not read again as headings.
                if (++i >= lines.size()) source.fail(lines[i - 1], "glyph cut short");
                std::string row = lines[i].raw;
                while (!row.empty() && std::isspace(static_cast<unsigned char>(row.back()))) row.pop_back();
                while (!row.empty() && std::isspace(static_cast<unsigned char>(row.front()))) row.erase(row.begin());
                if (!rows.empty() && row.size() != rows.front().size()) source.fail(lines[i], "rows of a glyph differ in width");
                rows.push_back(row);
            }
            glyphs_[c] = rows;
        } else {
            source.fail(lines[i], "expected 'height' or 'glyph'");
        }
    }
}

int PixelFont::measure(const std::string& text, int scale) const {
    int width = 0;
    for (char c : text) {
        auto found = glyphs_.find(c);
        if (found == glyphs_.end()) throw SourceError(std::string("the font has no glyph '") + c + "'");
        width += (static_cast<int>(found->second.front().size()) + 1) * scale;
    }
    // Takes off the gap after the last glyph: two 5-wide glyphs at scale 2 give 12 + 12 - 2 = 22.
    return width > 0 ? width - scale : 0;
}

int PixelFont::draw(Image& image, int x, int y, const std::string& text, Rgb c, int scale) const {
    const int start = x;
    for (char ch : text) {
        auto found = glyphs_.find(ch);
        if (found == glyphs_.end()) throw SourceError(std::string("the font has no glyph '") + ch + "'");
        const auto& rows = found->second;
        // Anything but '.' counts as ink.
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int col = 0; col < static_cast<int>(rows[r].size()); ++col)
                if (rows[r][col] != '.') image.fillRect(x + col * scale, y + r * scale, scale, scale, c);
        x += (static_cast<int>(rows.front().size()) + 1) * scale;
    }
    return x - start - scale;
}

}  // namespace assetgen
