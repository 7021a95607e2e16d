// The letterbox and the one function that turns window positions into surface pixels.
#include "screen/screen_mapping.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace platform_shared;

namespace {

// The name serves twice: as the suffix of the generated test's name, so it must be unique and hold
// only letters, digits or underscores, and as the text printed when a case fails.
struct ViewportCase {
    const char* name;
    int drawableW, drawableH;
    Viewport expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failure would print the struct as raw bytes.
void PrintTo(const ViewportCase& c, std::ostream* out) { *out << c.name; }

class LetterboxViewport : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(LetterboxViewport, LargestWholeScaleCentred) {
    const ViewportCase& c = GetParam();
    const Viewport v = letterboxViewport(c.drawableW, c.drawableH);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.w, c.expected.w);
    EXPECT_EQ(v.h, c.expected.h);
}

// Below 640 x 480 the scale becomes a fraction: 400 x 200 is limited by its height, so the width
// is 640 * 200 / 480 = 266 with the fraction dropped, and the left bar is (400 - 266) / 2 = 67.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxViewport,
    ::testing::Values(ViewportCase{"exact", 640, 480, {0, 0, 640, 480}},
                      ViewportCase{"double", 1280, 960, {0, 0, 1280, 960}},
                      // 1080 high fits 2 x 480 = 960: bars of 60 above and below, 320 left and right
                      ViewportCase{"fullHd", 1920, 1080, {320, 60, 1280, 960}},
                      // a little more than 640 x 480 stays at scale 1 rather than blurring
                      ViewportCase{"slightlyLarger", 1000, 700, {180, 110, 640, 480}},
                      ViewportCase{"smallWide", 400, 200, {67, 0, 266, 200}},
                      ViewportCase{"smallTall", 320, 400, {0, 80, 320, 240}},
                      ViewportCase{"minimised", 0, 0, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MappingCase {
    const char* name;
    WindowGeometry geometry;
    int windowX, windowY;
    int surfaceX, surfaceY;
};

void PrintTo(const MappingCase& c, std::ostream* out) { *out << c.name; }

class WindowToSurface : public ::testing::TestWithParam<MappingCase> {};

// The expected values follow two steps: window units to drawable pixels, then the viewport's
// corner taken off and the rest divided by its scale. In hiDpiFullHdOutside x = 1000 becomes 2000
// pixels, and (2000 - 320) / 2 = 840.
TEST_P(WindowToSurface, MapsThroughDrawableAndViewport) {
    const MappingCase& c = GetParam();
    const SurfacePoint p = windowToSurface(c.windowX, c.windowY, c.geometry);
    EXPECT_EQ(p.x, c.surfaceX);
    EXPECT_EQ(p.y, c.surfaceY);
}

const WindowGeometry kPlain = letterboxedGeometry(640, 480, 640, 480);
const WindowGeometry kDouble = letterboxedGeometry(1280, 960, 1280, 960);
const WindowGeometry kFullHd = letterboxedGeometry(1920, 1080, 1920, 1080);
// Fullscreen on a 1024 x 768 desktop: scale 1, bars of 192 left and right, 144 above and below.
const WindowGeometry kFullscreen1024 = letterboxedGeometry(1024, 768, 1024, 768);
// A HiDPI screen: the window is 640 x 480 units, its drawable 1280 x 960 pixels.
const WindowGeometry kHiDpi = letterboxedGeometry(640, 480, 1280, 960);
const WindowGeometry kHiDpiFullHd = letterboxedGeometry(960, 540, 1920, 1080);

// Halves round down, also left of the picture: at double scale -1 maps to -1 and -3 to -2.
// Rounding toward zero would turn -1 into 0 and put a pointer just outside onto the first column.
// Positions in the bars are not clamped: (0 - 320) / 2 = -160.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowToSurface,
    ::testing::Values(MappingCase{"plainOrigin", kPlain, 0, 0, 0, 0},
                      MappingCase{"plainCorner", kPlain, 639, 479, 639, 479},
                      MappingCase{"plainLeftOfWindow", kPlain, -5, 10, -5, 10},
                      MappingCase{"plainBelowWindow", kPlain, 700, 500, 700, 500},
                      MappingCase{"doubleHalves", kDouble, 641, 481, 320, 240},
                      MappingCase{"doubleLastPixel", kDouble, 1279, 959, 639, 479},
                      MappingCase{"doubleJustLeft", kDouble, -1, -1, -1, -1},
                      MappingCase{"doubleFarLeft", kDouble, -3, -4, -2, -2},
                      MappingCase{"fullHdViewportCorner", kFullHd, 320, 60, 0, 0},
                      MappingCase{"fullHdLeftBar", kFullHd, 0, 0, -160, -30},
                      MappingCase{"fullHdRightBar", kFullHd, 1919, 1079, 799, 509},
                      MappingCase{"fullHdCentre", kFullHd, 960, 540, 320, 240},
                      MappingCase{"fullscreen1024Inside", kFullscreen1024, 392, 444, 200, 300},
                      MappingCase{"fullscreen1024ScreenCorner", kFullscreen1024, 1023, 0, 831, -144},
                      MappingCase{"hiDpiCorner", kHiDpi, 639, 479, 639, 479},
                      MappingCase{"hiDpiMiddle", kHiDpi, 320, 240, 320, 240},
                      MappingCase{"hiDpiFullHdCorner", kHiDpiFullHd, 160, 30, 0, 0},
                      MappingCase{"hiDpiFullHdCentre", kHiDpiFullHd, 480, 270, 320, 240},
                      MappingCase{"hiDpiFullHdOutside", kHiDpiFullHd, 1000, -20, 840, -50}),
    [](const auto& info) { return std::string(info.param.name); });

// Back from the surface: the pointer put there stands on the same surface pixel, at every scale
// where a surface pixel is at least a window unit wide, including points off the picture.
TEST(SurfaceToWindow, LandsOnTheSamePixel) {
    // The trip is exact only from the surface and back: at double scale window positions 640 and
    // 641 share surface pixel 320. On kFullHd the point -20, 500 goes to 320 - 40 = 280 and 60 +
    // 1000 = 1060, and returns as (280 - 320) / 2 and (1060 - 60) / 2.
    for (const WindowGeometry& g : {kPlain, kDouble, kFullHd, kFullscreen1024, kHiDpi, kHiDpiFullHd})
        for (const SurfacePoint p : {SurfacePoint{0, 0}, SurfacePoint{639, 479}, SurfacePoint{200, 300},
                                     SurfacePoint{127, 76}, SurfacePoint{-20, 500}}) {
            const WindowPoint w = surfaceToWindow(p, g);
            const SurfacePoint back = windowToSurface(w.x, w.y, g);
            EXPECT_EQ(back.x, p.x) << g.windowWidth << "x" << g.windowHeight << " at " << p.x << "," << p.y;
            EXPECT_EQ(back.y, p.y) << g.windowWidth << "x" << g.windowHeight << " at " << p.x << "," << p.y;
        }
    // The round trip would also pass if both functions were wrong in matching ways, so one result
    // is pinned: 200 + 192 and 300 + 144.
    const WindowPoint middle = surfaceToWindow({200, 300}, kFullscreen1024);
    EXPECT_EQ(middle.x, 392);
    EXPECT_EQ(middle.y, 444);
    // An empty window has no scale to divide by, so the position must come back as it went in.
    const WindowPoint unchanged = surfaceToWindow({12, 34}, letterboxedGeometry(0, 0, 0, 0));
    EXPECT_EQ(unchanged.x, 12);
    EXPECT_EQ(unchanged.y, 34);
}

TEST(WindowToSurfaceEdges, EmptyGeometryLeavesPositionAlone) {
    const SurfacePoint p = windowToSurface(12, 34, letterboxedGeometry(0, 0, 0, 0));
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 34);
}

TEST(WindowToSurfaceEdges, ExtremePositionsStayFinite) {
    // Two thousand million times a width of 1920 does not fit in 32 bits, and a wrapped product
    // could change sign. The checks ask only that each coordinate ends on the correct side of the
    // picture.
    const SurfacePoint far = windowToSurface(2'000'000'000, -2'000'000'000, kFullHd);
    EXPECT_GT(far.x, 639);
    EXPECT_LT(far.y, 0);
}

}  // namespace
