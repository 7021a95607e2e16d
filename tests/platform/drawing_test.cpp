// Real pixels read back from the back buffer: clearing, boxes, the colour key, the centring rule
// and strip cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <ostream>

#include "media_files.h"
#include "platform_fixture.h"

using sdl_testing::Rgb;
using test_media::Pixel;
using test_media::writePng;

namespace {

// Draws through the platform calls and compares the resulting pixels with exact colours. Most
// tests write a small PNG, load it, draw it, call readBack and only then ask pixel or countOther,
// which see what was read back and not later drawing. countOther counts the pixels in a rectangle,
// far edges excluded, that differ from a colour: 0 means a solid block, and counting against black
// over the whole 640 x 480 surface gives the number of pixels drawn. The last test looks at the
// window instead, after PresentFrame.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

using Drawing = PlatformTest;

TEST_F(Drawing, ClearScreenFillsWithTheBackgroundColour) {
    SetBackgroundColour(10, 20, 30);
    ClearScreen();
    readBack();
    EXPECT_EQ(countOther(0, 0, 640, 480, Rgb{10, 20, 30}), 0);
}

TEST_F(Drawing, MakeColourPacksAndClampsComponents) {
    EXPECT_EQ(MakeColour(255, 127, 1), 0xff7f01u);
    // Without clamping, 300 (0x12c) would carry a bit from green into red.
    EXPECT_EQ(MakeColour(-5, 300, 0), 0x00ff00u);
}

TEST_F(Drawing, FilledBoxCoversItsCornersExclusiveOfTheFarOnes) {
    DrawRectShape(10, 20, 30, 25, MakeColour(255, 0, 0), 1);
    readBack();
    EXPECT_EQ(countOther(10, 20, 30, 25, kRed), 0);
    // The box is 30 - 10 = 20 wide and 25 - 20 = 5 high. The count above shows it is filled, and
    // this one that nothing lies outside it.
    EXPECT_EQ(countOther(0, 0, 640, 480, kBlack), 20 * 5);
    EXPECT_EQ(pixel(30, 20), kBlack);
    EXPECT_EQ(pixel(10, 25), kBlack);
}

TEST_F(Drawing, WholeScreenBox) {
    DrawRectShape(0, 0, 640, 480, MakeColour(255, 255, 255), 1);
    readBack();
    EXPECT_EQ(countOther(0, 0, 640, 480, kWhite), 0);
}

TEST_F(Drawing, OutlineBoxDrawsOnlyTheBorder) {
    DrawRectShape(100, 100, 110, 105, MakeColour(0, 0, 255), 0);
    readBack();
    EXPECT_EQ(pixel(100, 100), kBlue);
    EXPECT_EQ(pixel(109, 104), kBlue);
    EXPECT_EQ(pixel(105, 102), kBlack);
    // The box is 10 x 5: two full rows of 10, and two side columns of the 3 rows between them, so
    // that corners count once, 26 in all.
    EXPECT_EQ(countOther(0, 0, 640, 480, kBlack), 2 * 10 + 2 * 3);
}

TEST_F(Drawing, BoxesFarOffTheSurfaceDoNoHarm) {
    // The corners are 4,000,000,000 apart, more than a 32-bit int holds, so a width taken by plain
    // int subtraction would overflow. What remains on the surface is rows 0 to 4 at full width.
    EXPECT_EQ(DrawRectShape(-2'000'000'000, -2'000'000'000, 2'000'000'000, 5, MakeColour(255, 0, 0), 1), 0);
    readBack();
    EXPECT_EQ(countOther(0, 0, 640, 5, kRed), 0);
    EXPECT_EQ(countOther(0, 5, 640, 480, kBlack), 0);
}

// A 4 x 4 picture: a red frame around a 2 x 2 hole of pure green.
void writeFramedKey(const char* file) {
    writePng(file, 4, 4, [](int x, int y) {
        const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
        return inside ? Pixel{0, 255, 0} : Pixel{255, 0, 0};
    });
}

TEST_F(Drawing, ColourKeyLeavesGreenOutWhenTransparent) {
    writeFramedKey("graphic/key.png");
    // Blue differs from the frame, the key and the initial black, so blue in the hole can only be
    // the background.
    SetBackgroundColour(0, 0, 255);
    ClearScreen();
    const int image = LoadImage("graphic\\key.png", 0);
    ASSERT_GE(image, 0);
    EXPECT_EQ(DrawImage(50, 60, image, 1), 0);
    readBack();
    EXPECT_EQ(pixel(50, 60), kRed);
    EXPECT_EQ(pixel(53, 63), kRed);
    EXPECT_EQ(countOther(51, 61, 53, 63, kBlue), 0);  // the background shows through the hole
}

TEST_F(Drawing, ColourKeyOffDrawsGreenInItsOwnColour) {
    writeFramedKey("graphic/key.png");
    const int image = LoadImage("graphic\\key.png", 0);
    ASSERT_GE(image, 0);
    EXPECT_EQ(DrawImage(50, 60, image, 0), 0);
    readBack();
    EXPECT_EQ(countOther(51, 61, 53, 63, kGreenKey), 0);
    EXPECT_EQ(pixel(50, 60), kRed);
}

// Only the colour set before the load is the key, and only exactly it.
TEST_F(Drawing, ColourKeyIsExactAndTakenAtLoad) {
    writePng("graphic/near.png", 2, 1, [](int x, int) { return x == 0 ? Pixel{0, 254, 0} : Pixel{1, 255, 0}; });
    writeFramedKey("graphic/key.png");
    // Loaded before the key changes, so this picture keeps the green key; both of its pixels miss
    // that green by one step in one component.
    const int near = LoadImage("graphic\\near.png", 0);
    SetTransparentColour(255, 0, 0);
    const int redKeyed = LoadImage("graphic\\key.png", 0);
    ASSERT_GE(near, 0);
    ASSERT_GE(redKeyed, 0);
    DrawImage(0, 0, near, 1);
    DrawImage(10, 10, redKeyed, 1);
    readBack();
    EXPECT_EQ(pixel(0, 0), (Rgb{0, 254, 0}));
    EXPECT_EQ(pixel(1, 0), (Rgb{1, 255, 0}));
    EXPECT_EQ(pixel(10, 10), kBlack);     // red is the key now
    EXPECT_EQ(pixel(11, 11), kGreenKey);  // and green no longer
}

struct CentringCase {
    const char* name;
    int w, h;
    int x, y;
    int left, top;  // x - w/2, y - h/2 in whole numbers
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CentringCase; it makes failures show the case's name.
void PrintTo(const CentringCase& c, std::ostream* out) { *out << c.name; }

class Centring : public PlatformTest, public ::testing::WithParamInterface<CentringCase> {};

TEST_P(Centring, TopLeftAtCentreLessHalfTheSize) {
    const CentringCase& c = GetParam();
    writePng("graphic/box.png", c.w, c.h, Pixel{255, 255, 255});
    const int image = LoadImage("graphic\\box.png", 0);
    ASSERT_GE(image, 0);
    EXPECT_EQ(DrawImageCentred(c.x, c.y, 1.0, 0.0, image, 1, 0), 0);
    readBack();
    EXPECT_EQ(countOther(c.left, c.top, c.left + c.w, c.top + c.h, kWhite), 0);
    // With the block above solid white, a total of w * h leaves no room for a stray pixel.
    EXPECT_EQ(countOther(0, 0, 640, 480, kBlack), c.w * c.h);
}

// The expected corners are written out by hand: for "odd", 5 / 2 = 2 and 7 / 2 = 3 give 98 and 97.
// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, Centring,
                         ::testing::Values(CentringCase{"even", 32, 32, 100, 100, 84, 84},
                                           CentringCase{"odd", 5, 7, 100, 100, 98, 97},
                                           CentringCase{"oddAndEven", 9, 4, 20, 30, 16, 28},
                                           CentringCase{"one", 1, 1, 7, 8, 7, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drawing, CentredImageMirroredAndScaled) {
    // Left half red, right half blue.
    writePng("graphic/halves.png", 4, 2, [](int x, int) { return x < 2 ? Pixel{255, 0, 0} : Pixel{0, 0, 255}; });
    const int image = LoadImage("graphic\\halves.png", 0);
    ASSERT_GE(image, 0);
    // The 4 x 2 picture covers columns 98 to 101 and rows 99 to 100; unmirrored, column 98 would
    // be red.
    DrawImageCentred(100, 100, 1.0, 0.0, image, 1, 1);
    DrawImageCentred(300, 300, 2.0, 0.0, image, 1, 0);
    readBack();
    EXPECT_EQ(pixel(98, 99), kBlue);  // mirrored: blue on the left
    EXPECT_EQ(pixel(101, 99), kRed);
    EXPECT_EQ(countOther(296, 298, 300, 302, kRed), 0);  // 8 x 4 at twice the size
    EXPECT_EQ(countOther(300, 298, 304, 302, kBlue), 0);
    EXPECT_EQ(countOther(0, 0, 640, 480, kBlack), 8 + 32);
}

// A quarter turn stands a wide picture on end around its centre.
TEST_F(Drawing, CentredImageTurnsAroundItsCentre) {
    writePng("graphic/bar.png", 8, 2, Pixel{255, 255, 255});
    const int image = LoadImage("graphic\\bar.png", 0);
    ASSERT_GE(image, 0);
    ASSERT_EQ(DrawImageCentred(100, 100, 1.0, std::numbers::pi / 2, image, 1, 0), 0);
    readBack();
    // Starts inside out, so the first white pixel sets all four. If none is found, the height
    // comes out negative and the check for at least 7 fails.
    int left = 640, right = -1, top = 480, bottom = -1;
    for (int y = 80; y < 120; ++y)
        for (int x = 80; x < 120; ++x)
            if (pixel(x, y) == kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_LE(right - left + 1, 3);  // 2 wide, give or take the rasteriser's rounding
    EXPECT_GE(bottom - top + 1, 7);  // 8 high
    EXPECT_LE(bottom - top + 1, 9);
    // The centre 100 is the edge between pixels 99 and 100, so the middle of the pixel indices is
    // 99.5.
    EXPECT_NEAR((left + right) / 2.0, 99.5, 1.0);
    EXPECT_NEAR((top + bottom) / 2.0, 99.5, 1.0);
}

// A 3 x 2 strip of 4 x 3 cells, each of its own colour: cells run left to right, rows from the top.
TEST_F(Drawing, StripCellsRowByRowFromTheTop) {
    const Pixel colours[6] = {{255, 0, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {128, 128, 128}};
    // Pixel (5, 4) gives 5 / 4 + 3 * (4 / 3) = 1 + 3 = 4, the fifth colour.
    writePng("graphic/strip.png", 12, 6, [&](int x, int y) { return colours[x / 4 + 3 * (y / 3)]; });
    int handles[6];
    ASSERT_EQ(LoadImageStrip("graphic\\strip.png", 6, 3, 2, 4, 3, handles, 0), 0);
    for (int i = 0; i < 6; ++i) {
        ASSERT_GE(handles[i], 0);
        // Cells are drawn 20 apart, so the black gaps reveal one cut too wide or too high.
        DrawImage(20 * i, 0, handles[i], 1);
    }
    readBack();
    for (int i = 0; i < 6; ++i) {
        const Rgb expected{colours[i].r, colours[i].g, colours[i].b};
        EXPECT_EQ(countOther(20 * i, 0, 20 * i + 4, 3, expected), 0) << "cell " << i;
        EXPECT_EQ(pixel(20 * i + 4, 0), kBlack) << "cell " << i << " is 4 wide";
        EXPECT_EQ(pixel(20 * i, 3), kBlack) << "cell " << i << " is 3 high";
    }
}

TEST_F(Drawing, StripThatDoesNotFitItsPictureGivesInvalidHandles) {
    writePng("graphic/small.png", 8, 8, Pixel{255, 0, 0});
    // The 7 marks slots not written yet; the fifth must survive the first call, which asks for
    // four cells.
    int handles[5] = {7, 7, 7, 7, 7};
    EXPECT_EQ(LoadImageStrip("graphic\\small.png", 4, 4, 1, 4, 4, handles, 0), -1);  // 16 wide in 8
    for (int i = 0; i < 4; ++i) EXPECT_EQ(handles[i], kInvalidHandle);
    EXPECT_EQ(handles[4], 7) << "only the cells asked for are written";
    // The 2 x 2 grid of 4 x 4 cells fits the picture exactly, so the count of five is the only
    // fault, and still all five slots are invalidated.
    EXPECT_EQ(LoadImageStrip("graphic\\small.png", 5, 2, 2, 4, 4, handles, 0), -1);  // more cells than the grid
    EXPECT_EQ(handles[4], kInvalidHandle);
}

TEST_F(Drawing, ImagesPartlyOffTheSurfaceAreClipped) {
    writePng("graphic/box.png", 10, 10, Pixel{255, 255, 255});
    const int image = LoadImage("graphic\\box.png", 0);
    ASSERT_GE(image, 0);
    EXPECT_EQ(DrawImage(-5, 475, image, 1), 0);
    // Adding the width of 10 passes the largest int, and in the next call subtracting half of it
    // passes the smallest. Lying wholly outside still counts as success.
    EXPECT_EQ(DrawImage(2'147'483'640, 0, image, 1), 0);
    EXPECT_EQ(DrawImageCentred(-2'147'483'647, 0, 1.0, 0.0, image, 1, 0), 0);
    readBack();
    EXPECT_EQ(countOther(0, 475, 5, 480, kWhite), 0);
    // Only the first image shows, as a 5 x 5 corner.
    EXPECT_EQ(countOther(0, 0, 640, 480, kBlack), 25);
}

// In a 1920 x 1080 window the surface is shown at twice its size, centred, with black bars, and
// every surface pixel becomes a sharp 2 x 2 block.
TEST_F(Drawing, PresentShowsTheSurfaceLetterboxedAtAWholeScale) {
    SDL_SetWindowSize(sdl_testing::window(), 1920, 1080);
    // Handles the pending window events, so that the resize can be taken in before the frame is
    // presented.
    ASSERT_EQ(ProcessMessages(), 0);
    SetBackgroundColour(0, 0, 255);
    ClearScreen();
    DrawRectShape(1, 1, 2, 2, MakeColour(255, 255, 255), 1);
    // 1920 / 640 is 3 and 1080 / 480 is 2.25, so the largest whole scale that fits is 2. The
    // picture is then 1280 x 960, with bars of 320 at the sides and 60 above and below.
    ASSERT_EQ(PresentFrame(), 0);
    int w = 0;
    int h = 0;
    const std::vector<Rgb> shown = sdl_testing::readWindow(w, h);
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
    // The index assumes rows of 1920, which is why the size is asserted first.
    auto at = [&](int x, int y) { return shown.at(static_cast<std::size_t>(y) * 1920 + static_cast<std::size_t>(x)); };
    EXPECT_EQ(at(319, 540), kBlack);  // the bar left of the picture
    EXPECT_EQ(at(960, 59), kBlack);   // and above it
    EXPECT_EQ(at(320, 60), kBlue);
    EXPECT_EQ(at(1599, 1019), kBlue);
    EXPECT_EQ(at(1600, 1019), kBlack);
    EXPECT_EQ(at(960, 1020), kBlack);
    // Surface pixel (1, 1) lands at 320 + 2 = 322 and 60 + 2 = 62; pure blue right beside the
    // block shows that scaling blends nothing.
    for (int y = 62; y < 64; ++y)
        for (int x = 322; x < 324; ++x) EXPECT_EQ(at(x, y), kWhite) << x << ", " << y;
    EXPECT_EQ(at(321, 62), kBlue);
    EXPECT_EQ(at(324, 63), kBlue);
    EXPECT_EQ(at(322, 64), kBlue);
}

}  // namespace
