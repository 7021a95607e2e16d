#include "icons.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace assetgen {

namespace {

Image centredOn(const Image& picture, int size) {
    Image square(size, size);
    square.blit(picture, (size - picture.width()) / 2, (size - picture.height()) / 2);
    return square;
}

Image enlarged(const Image& picture, int factor) {
    Image out(picture.width() * factor, picture.height() * factor);
    out.blit(picture, 0, 0, factor);
    return out;
}

// Each factor x factor block becomes one pixel: see-through when most of the block is, else the
// colour most of its opaque pixels have, the darker on a tie. Sampling one pixel of the block would
// drop the thin dark outlines that keep a small archer readable.
Rgb blockColour(const Image& picture, int left, int top, int factor) {
    std::vector<std::pair<Rgb, int>> counts;
    int seeThrough = 0;
    for (int y = top; y < top + factor; ++y)
        for (int x = left; x < left + factor; ++x) {
            const Rgb c = picture.at(x, y);
            if (c == kKey) {
                ++seeThrough;
                continue;
            }
            auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == c; });
            if (found == counts.end()) counts.push_back({c, 1});
            else ++found->second;
        }
    if (seeThrough * 2 > factor * factor) return kKey;
    const auto best = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second < b.second : luminance(a.first) > luminance(b.first);
    });
    return best->first;
}

Image reduced(const Image& picture, int factor) {
    Image out(picture.width() / factor, picture.height() / factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set(x, y, blockColour(picture, x * factor, y * factor, factor));
    return out;
}

// A launcher's mask keeps at least the circle of 80 % of the icon's size about its centre.
bool artInsideSafeCircle(const Image& icon, Rgb background) {
    const double centre = icon.width() / 2.0, radius = 0.4 * icon.width();
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (!(icon.at(x, y) == background) && std::hypot(x + 0.5 - centre, y + 0.5 - centre) > radius) return false;
    return true;
}

void requireArcherSize(const Image& archer) {
    if (archer.width() != 48 || archer.height() != 48) throw std::runtime_error("the icons want a 48 x 48 archer");
}

}  // namespace

std::vector<Icon> paintIcons(const Image& archer) {
    requireArcherSize(archer);
    const Image icon64 = centredOn(archer, 64);
    return {{16, reduced(archer, 3)},      {24, reduced(archer, 2)},      {32, reduced(icon64, 2)},
            {48, archer},                  {64, icon64},                  {128, enlarged(icon64, 2)},
            {256, enlarged(icon64, 4)}};
}

std::vector<Icon> paintWebIcons(const Image& archer, Rgb background) {
    requireArcherSize(archer);
    const Image icon64 = centredOn(archer, 64);
    // The largest whole factor that keeps every pixel of the archer inside the safe circle.
    constexpr int kSize = 512;
    Image maskable;
    for (int factor = kSize / archer.width(); factor >= 1 && maskable.width() == 0; --factor) {
        Image candidate(kSize, kSize, background);
        const int offset = (kSize - archer.width() * factor) / 2;
        candidate.blit(archer, offset, offset, factor);
        if (artInsideSafeCircle(candidate, background)) maskable = candidate;
    }
    if (maskable.width() == 0) throw std::runtime_error("the archer does not fit a maskable icon");
    return {{192, enlarged(icon64, 3)}, {512, enlarged(icon64, 8)}, {kSize, maskable, true}};
}

}  // namespace assetgen
