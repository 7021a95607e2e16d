/*
 * Implements the picture's drawing operations, which all end in Image::set. Since set ignores
 * coordinates outside the picture, shapes may overhang any edge without clipping of their own.
 * Pixels are replaced and never blended. Lines and arcs are rows of closely spaced stamps, each a
 * single pixel or a small filled ellipse.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgb mix(Rgb a, Rgb b, double t) {
    // The difference is taken as int, so it may be negative: from 200 to 100 at t 0.25 gives 175.
    // Keep t within 0..1, or the result can leave the range of a byte.
    auto channel = [t](int p, int q) { return static_cast<std::uint8_t>(std::lround(p + (q - p) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// The weights add up to 1000, so white gives exactly 255; pure green gives 149.
int luminance(Rgb c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

double bayer4(int x, int y) {
    static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Adding a half keeps the threshold between 1/32 and 31/32, never 0 or 1. For x 1, y 0 it is
    // 8.5 / 16 = 0.53125.
    return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}

Image::Image(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Image::blit(const Image& source, int x, int y, int scale) {
    for (int sy = 0; sy < source.height(); ++sy)
        for (int sx = 0; sx < source.width(); ++sx) {
            const Rgb c = source.at(sx, sy);
            if (c == kKey) continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) set(x + sx * scale + dx, y + sy * scale + dy, c);
        }
}

// Parts of the rectangle beyond the picture stay see-through, the fill a new Image starts with.
// The inside test is needed because at does not check its coordinates.
Image Image::crop(int x, int y, int width, int height) const {
    Image out(width, height);
    for (int cy = 0; cy < height; ++cy)
        for (int cx = 0; cx < width; ++cx)
            if (inside(x + cx, y + cy)) out.set(cx, cy, at(x + cx, y + cy));
    return out;
}

Image Image::flippedX() const {
    Image out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.set(width_ - 1 - x, y, at(x, y));
    return out;
}

void Image::fillRect(int x, int y, int width, int height, Rgb c) {
    for (int py = y; py < y + height; ++py)
        for (int px = x; px < x + width; ++px) set(px, py, c);
}

void Image::fillEllipse(double cx, double cy, double rx, double ry, Rgb c) {
    if (rx <= 0 || ry <= 0) return;
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) set(x, y, c);
        }
}

void Image::fillPolygon(const std::vector<double>& xy, Rgb c) {
    const std::size_t n = xy.size() / 2;
    if (n < 3) return;
    double minY = xy[1], maxY = xy[1];
    for (std::size_t i = 0; i < n; ++i) minY = std::min(minY, xy[2 * i + 1]), maxY = std::max(maxY, xy[2 * i + 1]);
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        const double sy = y + 0.5;
        std::vector<double> crossings;
        for (std::size_t i = 0; i < n; ++i) {
            const double ax = xy[2 * i], ay = xy[2 * i + 1];
            const double bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // Counting an end on the scan line as above it makes a shared corner count once per
            // edge that really crosses, so crossings come in pairs. Horizontal edges never pass
            // the test, which also rules out a division by zero.
            if ((ay <= sy) != (by <= sy)) crossings.push_back(ax + (sy - ay) * (bx - ax) / (by - ay));
        }
        std::sort(crossings.begin(), crossings.end());
        // Fills between each pair of crossings, so areas enclosed twice by a self-crossing outline
        // stay empty. Crossings at 2.0 and 5.0 paint pixels 2 to 4, whose centres are 2.5 to 4.5.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(crossings[i] - 0.5)); x + 0.5 < crossings[i + 1]; ++x) set(x, y, c);
    }
}

namespace {

void stamp(Image& image, double x, double y, double width, Rgb c) {
    // A circle this small can miss every pixel centre, for example when it sits on a pixel corner,
    // and would leave gaps in the line.
    if (width <= 1.0) {
        image.set(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), c);
        return;
    }
    image.fillEllipse(x, y, width / 2, width / 2, c);
}

}  // namespace

void Image::line(double x1, double y1, double x2, double y2, double width, Rgb c) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(x2 - x1), std::abs(y2 - y1)) * 2)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        stamp(*this, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, width, c);
    }
}

void Image::arc(double cx, double cy, double radius, double from, double to, double width, Rgb c) {
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    // Arc length is the angle in radians times the radius, again at two steps per pixel: 90
    // degrees at radius 10 is about 15.7 pixels, so 32 steps.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) * kDegree * radius * 2)));
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * kDegree;
        stamp(*this, cx + radius * std::cos(a), cy + radius * std::sin(a), width, c);
    }
}

}  // namespace assetgen
