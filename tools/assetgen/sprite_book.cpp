/*
 * Runs a sprite source as a list of painting commands on one current canvas. A "part" or "picture"
 * line opens the canvas, "end" closes it, and commands between them act on what has been painted
 * so far, so an outline or shade belongs after the shapes it should affect. Parts and pictures
 * stay in the book between calls to read, which makes the order of files matter: a part must be
 * read before it is used.
 */
#include "sprite_book.h"

#include <algorithm>

#include "text_source.h"

namespace assetgen {

namespace {

// Returns an empty string for a blank line, which a map then counts as a row that paints nothing.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Transparent pixels next to an opaque one (sideways, or diagonally too) take the outline colour.
void outline(Image& image, Rgb c, bool diagonal) {
    // Tests run on a copy; otherwise a freshly painted outline pixel would count as opaque and the
    // outline would spread right and down during the scan. At the borders the tests ask for x = -1
    // or y = height, so opaque has to accept such coordinates.
    const Image before = image;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (before.opaque(x, y)) continue;
            bool edge = before.opaque(x - 1, y) || before.opaque(x + 1, y) || before.opaque(x, y - 1) || before.opaque(x, y + 1);
            if (diagonal)
                edge = edge || before.opaque(x - 1, y - 1) || before.opaque(x + 1, y - 1) || before.opaque(x - 1, y + 1) ||
                       before.opaque(x + 1, y + 1);
            // Only existing pixels can be set, so a shape touching the canvas border gets no
            // outline on that side; leave a free pixel around it.
            if (edge) image.set(x, y, c);
        }
}

// Pixels of colour `from` within `depth` steps of the silhouette's edge in direction (dx, dy)
// take colour `to`: a light from the opposite side.
void shade(Image& image, Rgb from, Rgb to, int dx, int dy, int depth) {
    // Reading from a copy keeps the result independent of the scan order, even when the new colour
    // is see-through and changes the silhouette.
    const Image before = image;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!(before.at(x, y) == from)) continue;
            // With direction (1, 0) and depth 2, a pixel is recoloured if the one or two pixels to
            // its right include a transparent one, giving a strip two wide along right edges.
            // Holes inside the shape count as edges too, and depth 0 changes nothing.
            for (int k = 1; k <= depth; ++k)
                if (!before.opaque(x + k * dx, y + k * dy)) {
                    image.set(x, y, to);
                    break;
                }
        }
}

}  // namespace

// The reference points into a vector, so a later read that adds pictures can invalidate it.
const Image& SpriteBook::picture(const std::string& name) const {
    for (const auto& [n, image] : pictures_)
        if (n == name) return image;
    throw SourceError("no picture " + name);
}

void SpriteBook::read(const std::filesystem::path& file) {
    const TextSource source(file);
    const auto& lines = source.lines();
    Image* canvas = nullptr;
    std::string partName;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        const auto& w = line.words;
        if (w.empty()) continue;
        // Turns a palette error into one that carries the file and line of the command.
        auto colour = [&](std::size_t index) {
            try {
                // ',' paints see-through, to cut shapes out of earlier ones.
                if (source.word(line, index) == std::string(1, kClearKey)) return kKey;
                return palette_.colour(source.word(line, index));
            } catch (const SourceError& e) {
                source.fail(line, e.what());
            }
        };
        auto num = [&](std::size_t index) { return source.number(line, index); };
        auto whole = [&](std::size_t index) { return source.integer(line, index); };
        const std::string& op = w[0];
        if (op == "part" || op == "picture") {
            if (canvas) source.fail(line, "'end' missing before a new " + op);
            const Image blank(whole(2), whole(3));
            if (op == "part") {
                partName = source.word(line, 1);
                // A repeated part name starts over on a blank image. Pictures that already used
                // the old part keep their pixels, because use copies them.
                canvas = &(parts_[partName] = blank);
            } else {
                // Reading the size from words 2 and 3 has already proved that w[1] exists.
                for (const auto& [n, image] : pictures_)
                    if (n == w[1]) source.fail(line, "picture " + w[1] + " written twice");
                pictures_.emplace_back(source.word(line, 1), blank);
                // The pointer stays valid while the picture is open: the next emplace_back, which
                // could move the vector's elements, is only reached after "end" has cleared
                // canvas.
                canvas = &pictures_.back().second;
            }
            continue;
        }
        if (!canvas) source.fail(line, "'" + op + "' outside a part or picture");
        if (op == "end") {
            canvas = nullptr;
        } else if (op == "map") {
            const int x0 = whole(1), y0 = whole(2);
            int row = 0;
            // The map has an "end" of its own, and the part or picture needs another after it.
            // Rows come from the raw text because the word list has lost blanks and comments, and
            // trimming them lets rows be indented without shifting columns.
            for (++i; i < lines.size() && trimmed(lines[i].raw) != "end"; ++i, ++row) {
                const std::string text = trimmed(lines[i].raw);
                for (std::size_t col = 0; col < text.size(); ++col) {
                    const char k = text[col];
                    // A skipped cell leaves what was painted before, while the clear key below
                    // erases it to see-through.
                    if (k == kSkipKey) continue;
                    if (k == kClearKey) {
                        canvas->set(x0 + static_cast<int>(col), y0 + row, kKey);
                    } else if (palette_.hasKey(k)) {
                        canvas->set(x0 + static_cast<int>(col), y0 + row, palette_.key(k));
                    } else {
                        source.fail(lines[i], std::string("no palette key '") + k + "'");
                    }
                }
            }
            if (i == lines.size()) source.fail(line, "map without 'end'");
        } else if (op == "rect") {
            canvas->fillRect(whole(1), whole(2), whole(3), whole(4), colour(5));
        } else if (op == "ellipse") {
            canvas->fillEllipse(num(1), num(2), num(3), num(4), colour(5));
        } else if (op == "poly") {
            std::vector<double> xy;
            for (std::size_t k = 2; k < w.size(); ++k) xy.push_back(num(k));
            // Three pairs are six numbers. The colour stands first because the list of points has
            // no fixed length.
            if (xy.size() < 6 || xy.size() % 2) source.fail(line, "poly needs at least three x y pairs");
            canvas->fillPolygon(xy, colour(1));
        } else if (op == "line") {
            canvas->line(num(1), num(2), num(3), num(4), num(5), colour(6));
        } else if (op == "arc") {
            canvas->arc(num(1), num(2), num(3), num(4), num(5), num(6), colour(7));
        } else if (op == "use") {
            auto found = parts_.find(source.word(line, 1));
            if (found == parts_.end()) source.fail(line, "no part " + w[1]);
            // Only the fifth word is looked at, so "flip" must follow directly after the position.
            const bool flip = w.size() > 4 && w[4] == "flip";
            canvas->blit(flip ? found->second.flippedX() : found->second, whole(2), whole(3));
        } else if (op == "outline") {
            // Without "round" only the four sideways neighbours count, so outer corners stay open.
            outline(*canvas, colour(1), w.size() > 2 && w[2] == "round");
        } else if (op == "shade") {
            shade(*canvas, colour(1), colour(2), whole(3), whole(4), whole(5));
        } else if (op == "swap") {
            const Rgb from = colour(1), to = colour(2);
            for (int y = 0; y < canvas->height(); ++y)
                for (int x = 0; x < canvas->width(); ++x)
                    if (canvas->at(x, y) == from) canvas->set(x, y, to);
        } else if (op == "flip") {
            *canvas = canvas->flippedX();
        } else {
            source.fail(line, "unknown command '" + op + "'");
        }
    }
    // A canvas still open here means the file ran out before the block closed.
    if (canvas) throw SourceError(source.name() + ": last part or picture has no 'end'");
}

}  // namespace assetgen
