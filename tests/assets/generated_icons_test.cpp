// The desktop and web app icons: every size made of the archer's own pixels scaled by whole
// numbers, on a see-through square, and the maskable one opaque with the archer inside its safe
// circle.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "decoded_files.h"

namespace {

// Checks the icon files in the build folder against the archer sprite tirpa.png, pixel by pixel.
// Small helpers find and read an icon by its size, and three tests use them: one looks at shape,
// corners and colours of nine sizes, one takes the 64 px icon as the base that larger ones must
// repeat, and one measures the maskable icon against a circle. Colour and see-through are separate
// questions throughout: same() compares only r, g and b, while key() picks out the see-through
// pixels.
std::filesystem::path iconFile(int size, const std::string& name = "tirpa-brumli.png") {
    return buildDir() / "icon" / (std::to_string(size) + "x" + std::to_string(size)) / name;
}

Picture icon(int size) { return readPicture(iconFile(size)); }

bool same(const Pixel& a, const Pixel& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(GeneratedIcons, EverySizeIsSquareSeeThroughAroundAndOnlyInTheArchersColours) {
    const Picture archer = readPicture(buildDir() / "graphic" / "tirpa.png");
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 192, 512}) {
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
            // A scaler that mixes neighbouring pixels makes in-between shades, and such a shade
            // matches no pixel of the sprite.
            if (std::none_of(archer.pixels.begin(), archer.pixels.end(), own)) ++foreign;
        }
        // At size 16 this asks for more than 16 * 16 / 8 = 32 drawn pixels; without it an empty
        // icon would pass the colour check.
        EXPECT_GT(opaque, size * size / 8) << "hardly any archer";
        EXPECT_EQ(foreign, 0) << "colours the archer does not have: a blending scaler";
    }
}

TEST(GeneratedIcons, TheLargeOnesAreTheArcherPixelForPixelEnlarged) {
    const Picture archer = readPicture(buildDir() / "graphic" / "tirpa.png");
    const Picture base = icon(64);
    // The 48 px archer is centred in 64 px, (64 - 48) / 2 = 8, so icon pixel (8, 8) must equal
    // archer pixel (0, 0).
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) ASSERT_TRUE(same(base.at(x + 8, y + 8), archer.at(x, y))) << x << ", " << y;
    for (const int size : {128, 256, 192, 512}) {
        const Picture p = icon(size);
        // Each size in the list is a multiple of 64, so the division leaves no rest: 192 gives 3,
        // and its pixel (5, 3) must repeat base pixel (1, 1).
        const int factor = size / 64;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_TRUE(same(p.at(x, y), base.at(x / factor, y / factor))) << size << ": " << x << ", " << y;
    }
}

// What a launcher may cut away: everything outside the circle of 80 % of the size (the centre of
// pixel (x, y) is at x + 0.5, y + 0.5).
bool insideSafeCircle(int x, int y, int size) {
    // At size 512 the radius is 204.8 around 256: in row 256, column 460 lies 204.5 from the
    // centre and is inside, column 461 lies 205.5 away and is outside.
    return std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) <= 0.4 * size;
}

TEST(GeneratedIcons, TheMaskableOneIsOpaqueWithTheWholeArcherInsideTheSafeCircle) {
    const std::filesystem::path file = iconFile(512, "tirpa-brumli-maskable.png");
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&header, file.c_str())) << file;
    png_image_free(&header);
    EXPECT_EQ(header.format & PNG_FORMAT_FLAG_ALPHA, 0u) << "the file can hold transparency";

    const Picture p = readPicture(file);
    ASSERT_EQ(p.width, 512);
    ASSERT_EQ(p.height, 512);
    const Pixel background = p.at(0, 0);
    EXPECT_TRUE(same(background, Pixel{0, 0, 0})) << "not the app's black background";
    int outside = 0;
    // The box starts inside out, so the first pixel of art sets all its sides.
    int left = p.width, right = -1, top = p.height, bottom = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            ASSERT_FALSE(p.at(x, y).key()) << "see-through at " << x << ", " << y;
            if (same(p.at(x, y), background)) continue;
            if (!insideSafeCircle(x, y, p.width)) ++outside;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_EQ(outside, 0) << "art a round mask would cut off";

    // The archer's own pixels, enlarged by one whole factor and centred: nothing lost, nothing
    // blended, and as large as the safe circle allows.
    const Picture archer = readPicture(buildDir() / "graphic" / "tirpa.png");
    int aLeft = archer.width, aRight = -1;
    for (int y = 0; y < archer.height; ++y)
        for (int x = 0; x < archer.width; ++x)
            if (!archer.at(x, y).key()) aLeft = std::min(aLeft, x), aRight = std::max(aRight, x);
    const int factor = (right - left + 1) / (aRight - aLeft + 1);
    // With no art found, left stays 512 and right -1, which makes the width -512 and the factor
    // less than 1: the test stops here.
    ASSERT_GE(factor, 1);
    EXPECT_EQ((right - left + 1) % (aRight - aLeft + 1), 0) << "not a whole-number enlargement";
    // A 48 px archer enlarged 6 times would start at (512 - 288) / 2 = 112. The one origin serves
    // x and y, which holds for a square sprite.
    const int origin = (512 - archer.width * factor) / 2;
    for (int y = 0; y < archer.height * factor; ++y)
        for (int x = 0; x < archer.width * factor; ++x) {
            const Pixel& want = archer.at(x / factor, y / factor);
            ASSERT_TRUE(same(p.at(origin + x, origin + y), want.key() ? background : want)) << x << ", " << y;
        }
    // One drawn pixel outside the circle is enough to rule the next factor out. Only coordinates
    // are tested and the icon is not read, so the origin may even fall below zero.
    const int larger = factor + 1, largerOrigin = (512 - archer.width * larger) / 2;
    bool largerFits = true;
    for (int y = 0; y < archer.height * larger; ++y)
        for (int x = 0; x < archer.width * larger; ++x)
            if (!archer.at(x / larger, y / larger).key() && !insideSafeCircle(largerOrigin + x, largerOrigin + y, 512))
                largerFits = false;
    EXPECT_FALSE(largerFits) << "the archer enlarged " << larger << " times would fit too";
}

}  // namespace
