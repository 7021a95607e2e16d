// An RGB picture with pure green as the see-through colour, and the few drawing operations our
// sprites, screens and explosions are made of.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The game leaves out exactly this colour when it draws a picture.
inline constexpr Rgb kKey{0, 255, 0};

Rgb mix(Rgb a, Rgb b, double t);  // t 0 gives a, 1 gives b
int luminance(Rgb c);             // 0..255, the eye's weighting

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = kKey);

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void set(int x, int y, Rgb c) {
        if (inside(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    }
    bool opaque(int x, int y) const { return inside(x, y) && !(at(x, y) == kKey); }
    const std::vector<Rgb>& pixels() const { return pixels_; }

    // Copies the opaque pixels of `source` with its top-left corner at (x, y), scaled by a whole
    // number.
    void blit(const Image& source, int x, int y, int scale = 1);
    Image crop(int x, int y, int width, int height) const;
    Image flippedX() const;

    // Filled shapes; a pixel is painted when its centre lies inside.
    void fillRect(int x, int y, int width, int height, Rgb c);
    void fillEllipse(double cx, double cy, double rx, double ry, Rgb c);
    void fillPolygon(const std::vector<double>& xy, Rgb c);
    // A round pen of the given width along a straight line or an arc (angles in degrees,
    // clockwise from the right as y grows downwards).
    void line(double x1, double y1, double x2, double y2, double width, Rgb c);
    void arc(double cx, double cy, double radius, double from, double to, double width, Rgb c);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

// 4x4 ordered dither threshold in 0..1 for a pixel: patterns instead of smooth gradients keep
// every colour on the palette.
double bayer4(int x, int y);

}  // namespace assetgen
