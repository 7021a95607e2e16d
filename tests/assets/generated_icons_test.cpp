// The desktop icons: every theme size, made of the archer's own pixels scaled by whole numbers, on
// a see-through square.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "decoded_files.h"

namespace {

Picture icon(int size) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return readPicture(buildDir() / "icon" / folder / "tirpa-brumli.png");
}

bool same(const Pixel& a, const Pixel& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(GeneratedIcons, EverySizeIsSquareSeeThroughAroundAndOnlyInTheArchersColours) {
    const Picture archer = readPicture(buildDir() / "graphic" / "tirpa.png");
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const Picture p = icon(size);
        ASSERT_EQ(p.width, size);
        ASSERT_EQ(p.height, size);
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_TRUE(p.at(x, y).key()) << "corner (" << x << ", " << y << ")";
        int opaque = 0, foreign = 0;
        for (const Pixel& px : p.pixels) {
            if (px.key()) continue;
            ++opaque;
            const auto own = [&](const Pixel& a) { return same(a, px); };
            if (std::none_of(archer.pixels.begin(), archer.pixels.end(), own)) ++foreign;
        }
        EXPECT_GT(opaque, size * size / 8) << "hardly any archer";
        EXPECT_EQ(foreign, 0) << "colours the archer does not have: a blending scaler";
    }
}

TEST(GeneratedIcons, TheLargeOnesAreTheArcherPixelForPixelEnlarged) {
    const Picture archer = readPicture(buildDir() / "graphic" / "tirpa.png");
    const Picture base = icon(64);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) ASSERT_TRUE(same(base.at(x + 8, y + 8), archer.at(x, y))) << x << ", " << y;
    for (const int size : {128, 256}) {
        const Picture p = icon(size);
        const int factor = size / 64;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_TRUE(same(p.at(x, y), base.at(x / factor, y / factor))) << size << ": " << x << ", " << y;
    }
}

}  // namespace
