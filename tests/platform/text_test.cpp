// Text in the default fixed-pitch Japanese face: present where it is drawn, the head-up display's
// columns lined up, rasterised once and then reused.
#include <gtest/gtest.h>

#include <string>

#include "platform_fixture.h"

using sdl_testing::Rgb;

namespace {

using Text = PlatformTest;

// DrawTextIsDrawnInItsColourWithinItsBox compares pixels with this exactly, so a blend of white
// and black does not count as white.
constexpr Rgb kWhite{255, 255, 255};

// Holds the tests that look at pixels, while those under the plain alias Text judge return values,
// widths and counters. Each test here calls readBack() after its last draw and before its first
// pixel check.
class TextPixels : public PlatformTest {
protected:
    // The rightmost column of the band [y0, y1) with a pixel that is not black, or -1.
    int rightmostLit(int y0, int y1) const {
        // Going from the last of the 640 columns leftwards, one column at a time, makes the first
        // hit the answer.
        for (int x = 639; x >= 0; --x)
            if (countOther(x, y0, x + 1, y1, kBlack) > 0) return x;
        return -1;
    }
};

TEST_F(Text, DefaultFaceIsFixedPitchWithFullWidthTwiceHalfWidth) {
    const int font = sdl_testing::defaultFont();
    // Every width below is measured with this handle, so the test stops here if there is none.
    ASSERT_GE(font, 0) << "no default face found";
    const int half = sdl_testing::textWidth(font, "a");
    // A width of 0 would satisfy all the comparisons that follow, since 2 * 0 is 0 as well.
    ASSERT_GT(half, 0);
    EXPECT_EQ(sdl_testing::textWidth(font, "W"), half);
    EXPECT_EQ(sdl_testing::textWidth(font, " "), half);
    EXPECT_EQ(sdl_testing::textWidth(font, "必"), 2 * half);
    EXPECT_EQ(sdl_testing::textWidth(font, "か"), 2 * half);
    // In half widths, two full characters and three spaces make 2 * 2 + 3 = 7, and three full
    // characters and one space make 3 * 2 + 1 = 7.
    EXPECT_EQ(sdl_testing::textWidth(font, "必殺   "), sdl_testing::textWidth(font, "かけら "));
}

TEST_F(TextPixels, TextIsDrawnInItsColourWithinItsBox) {
    EXPECT_EQ(DrawTextDefault(130, 435, "ティルパ＆ブルムリ　画面クリックでスタート", MakeColour(255, 255, 255), 0), 0);
    readBack();
    const int lit = countOther(130, 435, 640, 480, kBlack);
    EXPECT_GT(lit, 200);
    // Equal counts for the whole picture and for the box leave no lit pixel outside it.
    EXPECT_EQ(countOther(0, 0, 640, 480, kBlack), lit) << "nothing outside the text's box";
    int white = 0;
    for (int y = 435; y < 480; ++y)
        for (int x = 130; x < 640; ++x)
            if (pixel(x, y) == kWhite) ++white;
    // Smoothed edges would add grey pixels to lit but not to white, and the two counts would part.
    EXPECT_EQ(white, lit) << "plain type: every lit pixel is the text's colour";
}

// The head-up display draws its two labels at x 200 one above the other; "必殺" with three spaces
// and "かけら" with one are equally wide, so everything from the "×" on lines up pixel for pixel.
TEST_F(TextPixels, HudLabelsLineUpTheirMultiplicationSigns) {
    const Colour yellow = MakeColour(255, 255, 127);
    DrawTextFormatted(200, 0, yellow, "必殺   × %d", 3);
    DrawTextFormatted(200, 20, yellow, "かけら × %d", 3);
    readBack();
    const int right = rightmostLit(0, 20);
    // Two blank bands would both give -1 and agree, so the first must be shown to hold text right
    // of its start.
    ASSERT_GT(right, 200);
    EXPECT_EQ(rightmostLit(20, 40), right);
    const int font = sdl_testing::defaultFont();
    const int tail = sdl_testing::textWidth(font, "× 3");
    // The tail begins seven half widths after x 200 in both labels; the loop compares each of its
    // pixels with the one 20 rows lower.
    const int tailStart = 200 + sdl_testing::textWidth(font, "必殺   ");
    for (int y = 0; y < 20; ++y)
        for (int x = tailStart; x < tailStart + tail; ++x)
            ASSERT_EQ(pixel(x, y), pixel(x, y + 20)) << "at " << x << ", " << y;
}

TEST_F(TextPixels, FontsFromCreateFontToHandleDrawAtTheirSize) {
    const int big = CreateFontToHandle(nullptr, 48, -1, -1, -1, -1, 0, -1, -1);
    ASSERT_GE(big, 0);
    // Three full-width characters, each as wide as the size asked for, make 144 pixels.
    EXPECT_EQ(sdl_testing::textWidth(big, "ゲーム"), 3 * 48);
    EXPECT_EQ(DrawTextWithFont(100, 80, "ゲーム　オーバー", MakeColour(255, 255, 255), big, 0, 0), 0);
    readBack();
    EXPECT_GT(countOther(100, 80, 640, 160, kBlack), 1000);
    EXPECT_EQ(countOther(0, 0, 640, 80, kBlack), 0);
}

TEST_F(TextPixels, EdgeColourDrawsARim) {
    DrawTextDefault(10, 10, "A", MakeColour(255, 255, 255), MakeColour(255, 0, 0));
    readBack();
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (pixel(x, y) == Rgb{255, 0, 0}) ++red;
    EXPECT_GT(red, 10);
    // countOther takes in red and white alike, so it must exceed the red count; a glyph filled
    // with red alone would fail.
    EXPECT_GT(countOther(0, 0, 40, 40, kBlack), red);  // white inside the red
}

TEST_F(Text, SteadyFramesRasteriseNothing) {
    const Colour white = MakeColour(255, 255, 255);
    // The counter is read as a difference, so what was rasterised before this test does not
    // matter.
    const int before = sdl_testing::textRasterisations();
    for (int frame = 0; frame < 3; ++frame) {
        ClearScreen();
        DrawTextDefault(0, 464, "マウスで移動 左クリックで攻撃 右クリックで必殺技", white, 0);
        DrawTextFormatted(360, 0, MakeColour(127, 255, 127), "パワー %d", 2);
        // Checked in every frame: the first adds both texts, and the later ones must leave the
        // difference at 2.
        EXPECT_EQ(sdl_testing::textRasterisations() - before, 2) << "frame " << frame;
    }
    DrawTextFormatted(360, 0, MakeColour(127, 255, 127), "パワー %d", 3);  // a new value
    DrawTextDefault(0, 464, "マウスで移動 左クリックで攻撃 右クリックで必殺技", MakeColour(255, 0, 0), 0);  // a new colour
    EXPECT_EQ(sdl_testing::textRasterisations() - before, 4);
}

TEST_F(Text, CacheStaysBounded) {
    // Each number is a different string, so the cache meets 3000 texts, far more than the 512 it
    // may hold.
    for (int i = 0; i < 3000; ++i) DrawTextFormatted(0, 0, MakeColour(255, 255, 255), "%d", i);
    EXPECT_LE(sdl_testing::cachedTexts(), 512u);
    EXPECT_GT(sdl_testing::cachedTexts(), 0u);
}

TEST_F(Text, OddTextsAreHandled) {
    const Colour white = MakeColour(255, 255, 255);
    EXPECT_EQ(DrawTextDefault(0, 0, "", white, 0), 0);
    EXPECT_EQ(DrawTextDefault(0, 0, nullptr, white, 0), -1);
    // 0xff and 0xfe never occur in UTF-8, and the last two bytes begin a three-byte character that
    // is cut off. The space after \xfe also ends the escape, which would otherwise swallow the b
    // as a hex digit.
    EXPECT_EQ(DrawTextDefault(0, 0, "\xff\xfe broken \xe3\x81", white, 0), 0);
    EXPECT_EQ(DrawTextDefault(0, 0, std::string(5000, 'x').c_str(), white, 0), -1);
    EXPECT_EQ(DrawTextWithFont(0, 0, "縦", white, sdl_testing::defaultFont(), 0, 1), -1);  // no vertical text
    EXPECT_EQ(DrawTextFormatted(0, 0, white, nullptr), -1);
}

}  // namespace
