// Pictures are decoded behind their handles, on a worker or (where no thread can be had) at the
// first draw and between frames: whichever way and whenever a handle is drawn,
// it draws exactly the file's pixels; a file whose data turns out broken draws nothing; a
// shutdown with pictures still being decoded leaves nothing behind.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "media_files.h"
#include "platform_fixture.h"
#include "checks/png_check.h"

namespace {

using sdl_testing::Rgb;
using test_media::Pixel;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kPictures = 4;
constexpr Rgb kBackground{10, 20, 30};

// Picture i's pixel (x, y): every colour varies, and every 13th pixel is the key colour.
Pixel patternPixel(int i, int x, int y) {
    if ((x + kWidth * y) % 13 == 0) return {0, 255, 0};
    return {static_cast<std::uint8_t>(7 * x + 40 * i), static_cast<std::uint8_t>(3 * y + x),
            static_cast<std::uint8_t>((x ^ y) + i)};
}

std::string pictureFile(int i) { return "graphic/pattern" + std::to_string(i) + ".png"; }
std::string picturePath(int i) { return "graphic\\pattern" + std::to_string(i) + ".png"; }

void writePatterns() {
    for (int i = 0; i < kPictures; ++i)
        test_media::writePng(pictureFile(i), kWidth, kHeight, [i](int x, int y) { return patternPixel(i, x, y); });
}

struct Mode {
    const char* name;
    bool worker;  // false: no thread, as where none can be had
};

void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }

class ImageDecoding : public PlatformTest, public ::testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        sdl_testing::decodePicturesInBackground(GetParam().worker);
        PlatformTest::SetUp();
        if (HasFatalFailure()) return;
        SetBackgroundColour(kBackground.r, kBackground.g, kBackground.b);
        ClearScreen();
    }
    void TearDown() override {
        PlatformTest::TearDown();
        sdl_testing::decodePicturesInBackground(true);
    }

    // Picture i drawn transparent over the whole back buffer, read back: how many pixels differ
    // from the file's, the keyed ones showing the background.
    int wrongPixels(int handle, int i) {
        ClearScreen();
        EXPECT_EQ(DrawImage(0, 0, handle, 1), 0);
        readBack();
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Pixel p = patternPixel(i, x, y);
                const Rgb expected = (p.r == 0 && p.g == 255 && p.b == 0) ? kBackground : Rgb{p.r, p.g, p.b};
                if (!(pixel(x, y) == expected)) ++wrong;
            }
        return wrong;
    }
};

// Drawn at once after loading: the first while the worker is on it, the last before it has begun
// (decoded on the spot while the worker decodes the others).
TEST_P(ImageDecoding, HandlesDrawnAtOnceShowTheFilesPixels) {
    writePatterns();
    for (const std::array<int, kPictures> order : {std::array{0, 1, 2, 3}, std::array{3, 1, 0, 2}}) {
        std::array<int, kPictures> handles{};
        for (int i = 0; i < kPictures; ++i) handles[i] = LoadImage(picturePath(i).c_str(), 0);
        for (std::size_t n = 0; n < order.size(); ++n) {
            const int i = order[n];
            ASSERT_GE(handles[i], 0);
            EXPECT_EQ(wrongPixels(handles[i], i), 0) << "picture " << i << " drawn as number " << n + 1;
        }
    }
}

// A file whose chunks are whole and whose CRCs are right but whose compressed data is broken is
// only found out by decoding it, after LoadImage has answered: its handles (a strip's too) draw
// nothing and answer -1, as invalid ones, and the pictures around it are not disturbed.
TEST_P(ImageDecoding, BrokenDataDrawsNothing) {
    test_media::writePng("graphic/good.png", 64, 64, Pixel{255, 0, 0});
    const std::vector<unsigned char> good = test_media::readBytes("graphic/good.png");
    const std::size_t idat = 33;  // after the signature and IHDR
    ASSERT_EQ(std::string(good.begin() + idat + 4, good.begin() + idat + 8), "IDAT");
    const std::size_t length = (std::size_t{good[idat + 2]} << 8) | good[idat + 3];
    ASSERT_GT(length, 8u);

    // The file with IDAT's data replaced by `data`, its length and CRC made right.
    auto withData = [&](std::vector<unsigned char> data) {
        std::vector<unsigned char> file(good.begin(), good.begin() + idat);
        const auto n = static_cast<std::uint32_t>(data.size());
        file.insert(file.end(), {static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
                                 static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)});
        data.insert(data.begin(), {'I', 'D', 'A', 'T'});
        const std::uint32_t crc = platform_shared::pngCrc(data);
        file.insert(file.end(), data.begin(), data.end());
        file.insert(file.end(), {static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
                                 static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)});
        file.insert(file.end(), good.begin() + static_cast<std::ptrdiff_t>(idat + 12 + length), good.end());
        return file;
    };
    const std::vector<unsigned char> data(good.begin() + idat + 8, good.begin() + static_cast<std::ptrdiff_t>(idat + 8 + length));
    test_media::writeBytes("graphic/garbage.png", withData(std::vector<unsigned char>(length, 0xa5)));
    test_media::writeBytes("graphic/cut.png", withData({data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length / 2)}));

    const int before = LoadImage("graphic\\good.png", 0);
    for (const char* path : {"graphic\\garbage.png", "graphic\\cut.png"}) {
        const int image = LoadImage(path, 0);
        ASSERT_GE(image, 0) << path << ": its chunks are whole, so it loads";
        int cells[4] = {-1, -1, -1, -1};
        ASSERT_EQ(LoadImageStrip(path, 4, 2, 2, 32, 32, cells, 0), 0) << path;
        EXPECT_EQ(DrawImage(0, 0, image, 1), -1) << path;
        EXPECT_EQ(DrawImageCentred(100, 100, 1.0, 0.5, image, 1, 0), -1) << path;
        for (const int cell : cells) {
            ASSERT_GE(cell, 0) << path;
            EXPECT_EQ(DrawImage(0, 0, cell, 0), -1) << path;
        }
    }
    const int after = LoadImage("graphic\\good.png", 0);
    for (int frame = 0; frame < 3; ++frame) PresentFrame();
    readBack();
    EXPECT_EQ(countOther(0, 0, 640, 480, kBackground), 0) << "nothing was drawn";
    EXPECT_EQ(DrawImage(0, 0, before, 1), 0);
    EXPECT_EQ(DrawImage(100, 0, after, 1), 0);
    readBack();
    EXPECT_EQ(countOther(0, 0, 64, 64, Rgb{255, 0, 0}), 0);
    EXPECT_EQ(countOther(100, 0, 164, 64, Rgb{255, 0, 0}), 0);
}

// ShutdownPlatform with pictures queued and one being decoded waits for that one only and drops
// the rest; a new start loads and draws as the first did.
TEST_P(ImageDecoding, ShutdownWhilePicturesAreDecoded) {
    writePatterns();
    const int first = LoadImage(picturePath(0).c_str(), 0);
    for (int copy = 0; copy < 12; ++copy) ASSERT_GE(LoadImage(picturePath(copy % kPictures).c_str(), 0), 0);
    EXPECT_EQ(wrongPixels(first, 0), 0);
    ASSERT_EQ(sdl_testing::picturesUntaken(), 12u) << "still with the decoder";
    ASSERT_EQ(ShutdownPlatform(), 0);
    ASSERT_EQ(InitPlatform(), 0);
    SetDrawTargetBackBuffer(kBackBuffer);
    SetBackgroundColour(kBackground.r, kBackground.g, kBackground.b);
    SetTransparentColour(0, 255, 0);
    const int again = LoadImage(picturePath(2).c_str(), 0);
    EXPECT_EQ(again, first) << "the first handle of a fresh start";
    EXPECT_EQ(wrongPixels(again, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Decoding, ImageDecoding,
                         ::testing::Values(Mode{"OnAWorker", true}, Mode{"WithoutThreads", false}),
                         [](const auto& info) { return std::string(info.param.name); });

using PicturesWithoutThreads = ImageDecoding;

// Without a worker nothing is decoded at load; a drawn picture is decoded there and then, and the
// others one per frame once the frame is on the screen, in load order.
TEST_P(PicturesWithoutThreads, AreDecodedWhenDrawnAndOnePerFrame) {
    writePatterns();
    std::array<int, kPictures> handles{};
    for (int i = 0; i < kPictures; ++i) handles[i] = LoadImage(picturePath(i).c_str(), 0);
    ASSERT_EQ(sdl_testing::picturesUntaken(), 4u);
    EXPECT_EQ(wrongPixels(handles[2], 2), 0);
    EXPECT_EQ(sdl_testing::picturesUntaken(), 3u);
    std::size_t left = 3;
    for (int frame = 0; frame < 60 && left > 0; ++frame) {
        ASSERT_EQ(PresentFrame(), 0);
        const std::size_t now = sdl_testing::picturesUntaken();
        EXPECT_TRUE(now == left || now + 1 == left) << "one picture a frame at most: " << left << " then " << now;
        left = now;
    }
    EXPECT_EQ(left, 0u);
    for (int i = 0; i < kPictures; ++i) EXPECT_EQ(wrongPixels(handles[i], i), 0) << "picture " << i;
}

INSTANTIATE_TEST_SUITE_P(Decoding, PicturesWithoutThreads, ::testing::Values(Mode{"WithoutAWorker", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
