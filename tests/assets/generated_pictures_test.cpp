// Every picture the build generates: sizes that fit the game's geometry, pure green exactly where
// a sprite is see-through, explosion strips that burst and fade, and screens that text reads on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "decoded_files.h"

namespace {

Picture graphic(const std::string& name) { return readPicture(buildDir() / "graphic" / (name + ".png")); }

// A colour this close to the key but not the key itself would show as a green fringe.
bool nearKey(const Pixel& p) { return !p.key() && std::abs(p.r) + std::abs(p.g - 255) + std::abs(p.b) < 60; }

struct SpriteCase {
    const char* name;
    int minWidth, maxWidth, minHeight, maxHeight;
    int hitRadius;   // the circle the game tests collisions with
    int hitOffsetX;  // its centre's distance right of the picture's centre
};

// Sizes from the game's geometry: archer and enemies about 32 to 48 px around a radius-16 circle,
// the boss 160 to 200 px drawn 50 px left of its radius-50 circle, shots of radius 4, the slash
// of radius 20, items of radius 8; the heal item doubles as the 32 x 32 life icon.
const SpriteCase kSprites[] = {
    {"tirpa", 40, 56, 40, 56, 16, 0},
    {"akuma1_1", 32, 40, 32, 40, 16, 0},      {"akuma1_2", 32, 40, 32, 40, 16, 0},
    {"akuma2_1", 32, 40, 32, 40, 16, 0},      {"akuma2_2", 32, 40, 32, 40, 16, 0},
    {"akuma3_1", 32, 40, 32, 40, 16, 0},      {"akuma3_2", 32, 40, 32, 40, 16, 0},
    {"Ghost_1", 32, 40, 32, 40, 16, 0},       {"Ghost_2", 32, 40, 32, 40, 16, 0},
    {"heart_2", 28, 36, 28, 36, 16, 0},
    {"boss_1", 160, 200, 140, 200, 50, 50},   {"boss_2", 160, 200, 140, 200, 50, 50},
    {"boss_3", 160, 200, 140, 200, 50, 50},
    {"tirpa_ya", 20, 28, 6, 10, 4, 0},
    {"akuma_1_tama", 8, 12, 8, 12, 4, 0},     {"akuma_2_tama", 8, 12, 8, 12, 4, 0},
    {"akuma_3_tama", 8, 12, 8, 12, 4, 0},     {"ghost_tama", 8, 12, 8, 12, 4, 0},
    {"zangeki", 32, 48, 32, 48, 20, 0},
    {"heart_1", 32, 32, 32, 32, 8, 0},
    {"kyouka_no_yumiya", 16, 24, 16, 24, 8, 0},
    {"hissatuwaza_parts", 16, 24, 16, 24, 8, 0},
};

void PrintTo(const SpriteCase& c, std::ostream* out) { *out << c.name; }

class Sprite : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(Sprite, FitsTheGameGeometryWithPureGreenAroundIt) {
    const SpriteCase& c = GetParam();
    const Picture p = graphic(c.name);
    EXPECT_GE(p.width, c.minWidth);
    EXPECT_LE(p.width, c.maxWidth);
    EXPECT_GE(p.height, c.minHeight);
    EXPECT_LE(p.height, c.maxHeight);
    for (auto [x, y] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
        EXPECT_TRUE(p.at(x, y).key()) << "corner (" << x << ", " << y << ") is not see-through";
    int visible = 0, fringes = 0;
    for (const Pixel& px : p.pixels) visible += !px.key(), fringes += nearKey(px);
    EXPECT_EQ(fringes, 0) << "visible pixels close to the see-through green";
    EXPECT_GT(visible, p.width * p.height / 8) << "hardly anything drawn";

    // The body must fill most of the circle the game hits, wherever the game puts that circle.
    const double cx = p.width / 2.0 + c.hitOffsetX, cy = p.height / 2.0;
    int inside = 0, covered = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= c.hitRadius) ++inside, covered += !p.at(x, y).key();
    EXPECT_GE(covered * 100, inside * 40) << covered << " of " << inside << " pixels of the hit circle drawn";
}

INSTANTIATE_TEST_SUITE_P(GeneratedPictures, Sprite, ::testing::ValuesIn(kSprites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeneratedPictures, AnimationFramesDiffer) {
    for (const char* kind : {"akuma1", "akuma2", "akuma3", "Ghost"}) {
        const Picture a = graphic(std::string(kind) + "_1"), b = graphic(std::string(kind) + "_2");
        ASSERT_EQ(a.width, b.width) << kind;
        int changed = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) changed += a.pixels[i].key() != b.pixels[i].key();
        EXPECT_GT(changed, 20) << kind << ": the two frames look alike";
    }
    for (const char* pair : {"boss_1 boss_2", "boss_2 boss_3"}) {
        const std::string names(pair);
        const Picture a = graphic(names.substr(0, 6)), b = graphic(names.substr(7));
        int changed = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) changed += a.pixels[i].key() != b.pixels[i].key();
        EXPECT_GT(changed, 200) << pair;
    }
}

struct StripCase {
    const char* name;
    int across, down, cell;
};

void PrintTo(const StripCase& c, std::ostream* out) { *out << c.name; }

class ExplosionStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(ExplosionStrip, SixCellsThatGrowThenFade) {
    const StripCase& c = GetParam();
    const Picture p = graphic(c.name);
    ASSERT_EQ(p.width, c.across * c.cell);
    ASSERT_EQ(p.height, c.down * c.cell);
    std::vector<int> filled;
    std::vector<double> brightness;
    for (int k = 0; k < 6; ++k) {
        const int ox = (k % c.across) * c.cell, oy = (k / c.across) * c.cell;
        int count = 0;
        long light = 0;
        for (int y = 0; y < c.cell; ++y)
            for (int x = 0; x < c.cell; ++x) {
                const Pixel& px = p.at(ox + x, oy + y);
                EXPECT_FALSE(nearKey(px));
                if (!px.key()) ++count, light += px.luminance();
            }
        for (auto [x, y] : {std::pair{0, 0}, {c.cell - 1, 0}, {0, c.cell - 1}, {c.cell - 1, c.cell - 1}})
            EXPECT_TRUE(p.at(ox + x, oy + y).key()) << "cell " << k << " corner bleeds into its neighbour";
        EXPECT_GT(count, 0) << "cell " << k << " is empty";
        filled.push_back(count);
        brightness.push_back(count ? static_cast<double>(light) / count : 0.0);
    }
    const auto biggest = std::max_element(filled.begin(), filled.end()) - filled.begin();
    EXPECT_GT(biggest, 0) << "the burst does not grow";
    EXPECT_LT(biggest, 5) << "the burst does not fade";
    EXPECT_LT(filled[5], filled[static_cast<std::size_t>(biggest)]);
    EXPECT_GT(brightness[0], brightness[5]) << "the burst should cool as it fades";
}

INSTANTIATE_TEST_SUITE_P(GeneratedPictures, ExplosionStrip,
                         ::testing::Values(StripCase{"bakuhatu", 6, 1, 32}, StripCase{"tirpa_bakuhatu", 3, 2, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Region {
    int x0, y0, x1, y1;
};

// Largest luminance and its spread inside a region: white text needs a dark, quiet ground.
std::pair<int, double> lightAndSpread(const Picture& p, Region r) {
    int most = 0;
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const int l = p.at(x, y).luminance();
            most = std::max(most, l), sum += l, squares += l * l, ++n;
        }
    const double mean = sum / n;
    return {most, std::sqrt(squares / n - mean * mean)};
}

struct ScreenCase {
    const char* name;
    Region textArea;  // where the game writes over the picture
    int maxLight;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class Screen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Screen, FullSizeOpaqueAndCalmWhereTextGoes) {
    const ScreenCase& c = GetParam();
    const Picture p = graphic(c.name);
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 480);
    // The screens are drawn with see-through on: any pure green would punch a black hole.
    EXPECT_EQ(std::count_if(p.pixels.begin(), p.pixels.end(), [](const Pixel& px) { return px.key(); }), 0);
    const auto [light, spread] = lightAndSpread(p, c.textArea);
    EXPECT_LE(light, c.maxLight) << "too bright under the text";
    EXPECT_LT(spread, 25.0) << "too busy under the text";
}

// The title's prompt at (130, 435), 16 px high; the 48 px result messages at y 80 from x 100.
INSTANTIATE_TEST_SUITE_P(GeneratedPictures, Screen,
                         ::testing::Values(ScreenCase{"タイトル画面", {126, 431, 474, 455}, 60},
                                           ScreenCase{"clear", {96, 76, 564, 132}, 130},
                                           ScreenCase{"failed", {96, 76, 564, 132}, 130},
                                           ScreenCase{"back", {0, 0, 640, 480}, 255}),
                         [](const auto& info) { return std::string(info.param.name == std::string("タイトル画面") ? "title" : info.param.name); });

TEST(GeneratedPictures, BackgroundTilesWithoutASeamAndStaysDark) {
    const Picture p = graphic("back");
    ASSERT_EQ(p.width, 640);
    // Where the two copies meet, column 639 runs into column 0: that step must be no rougher than
    // the picture's own column-to-column steps.
    auto step = [&](int a, int b) {
        double sum = 0;
        for (int y = 0; y < p.height; ++y) {
            const Pixel &u = p.at(a, y), &v = p.at(b, y);
            sum += std::abs(u.r - v.r) + std::abs(u.g - v.g) + std::abs(u.b - v.b);
        }
        return sum / p.height;
    };
    double typical = 0;
    for (int x = 0; x + 1 < p.width; ++x) typical += step(x, x + 1);
    typical /= p.width - 1;
    EXPECT_LE(step(639, 0), typical * 1.5) << "seam " << step(639, 0) << " against " << typical;

    long sum = 0;
    int bright = 0;
    for (const Pixel& px : p.pixels) sum += px.luminance(), bright += px.luminance() > 120;
    EXPECT_LT(sum / static_cast<long>(p.pixels.size()), 50) << "white text and sprites need a dark field";
    EXPECT_LT(bright * 100, static_cast<int>(p.pixels.size())) << "more than 1% bright pixels";
}

// The program's icon on Windows: one directory entry that points at the desktop icon's PNG whole.
TEST(GeneratedPictures, WindowsIconWrapsTheDesktopIcon) {
    auto bytes = [](const std::string& file) {
        std::ifstream in(buildDir() / "icon" / file, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    const std::string png = bytes("64x64/tirpa-brumli.png");
    const std::string ico = bytes("tirpa-brumli.ico");
    ASSERT_EQ(readPicture(buildDir() / "icon" / "64x64" / "tirpa-brumli.png").width, 64);
    ASSERT_EQ(ico.size(), 22 + png.size());
    auto u16 = [&](std::size_t at) { return static_cast<unsigned char>(ico[at]) | static_cast<unsigned char>(ico[at + 1]) << 8; };
    auto u32 = [&](std::size_t at) { return static_cast<std::size_t>(u16(at)) | static_cast<std::size_t>(u16(at + 2)) << 16; };
    EXPECT_EQ(u16(0), 0);  // reserved
    EXPECT_EQ(u16(2), 1);  // an icon
    EXPECT_EQ(u16(4), 1);  // one picture
    EXPECT_EQ(static_cast<unsigned char>(ico[6]), 64);
    EXPECT_EQ(static_cast<unsigned char>(ico[7]), 64);
    EXPECT_EQ(u16(12), 32);  // bits per pixel
    EXPECT_EQ(u32(14), png.size());
    EXPECT_EQ(u32(18), 22U);
    EXPECT_EQ(ico.substr(22), png);
}

}  // namespace
