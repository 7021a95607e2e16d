// Missing, empty, cut, random and foreign files give -1 and nothing breaks; every operation
// ignores handles that are invalid, unknown or of another kind.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "media_files.h"
#include "platform_fixture.h"

namespace {

using test_media::readBytes;
using test_media::writeBytes;

// Feeds damaged files, wrong arguments and stray handles to the platform calls and checks that
// each answers with an error value. SetUp writes one good picture and one good sound before each
// test, and the bad variants are made from these or from scratch inside the test bodies. The load
// tests walk a table, let each entry create its file, then load that file and expect
// kInvalidHandle. The remaining tests load the good files, so that the handle, the argument or the
// platform's state is the only thing wrong.
class BadFiles : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested here before files are written.
        if (HasFatalFailure()) return;
        test_media::writePng("graphic/good.png", 16, 16, test_media::Pixel{255, 0, 0});
        test_media::writeOgg("sound/good.ogg", 0.5);
    }
};

// Writes the named bad file into graphic/ or sound/ from the good ones.
struct BadFile {
    // Becomes part of the file name and of the failure message, so it must be unique within its
    // table.
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::vector<unsigned char> randomBytes(std::size_t n) {
    std::mt19937 generator(12345);
    std::vector<unsigned char> bytes(n);
    for (auto& b : bytes) b = static_cast<unsigned char>(generator());
    return bytes;
}

// Keeps the beginning of the file, so the signature is intact and the data stops midway.
std::vector<unsigned char> firstHalf(const std::filesystem::path& file) {
    std::vector<unsigned char> bytes = readBytes(file);
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// A real PNG header claiming 100000 x 100000 pixels, with a little data after it.
std::vector<unsigned char> hugePng() {
    std::vector<unsigned char> bytes = readBytes("graphic/good.png");
    const unsigned char side[4] = {0x00, 0x01, 0x86, 0xa0};  // 100000
    // After the 8-byte signature and the chunk's 4-byte length and 4-byte type, the width lies at
    // offset 16 and the height at 20, both big-endian: 0x000186a0 is 100000.
    std::copy(side, side + 4, bytes.begin() + 16);
    std::copy(side, side + 4, bytes.begin() + 20);
    return bytes;
}

// The lambdas read the good files only when called, so the table can be built before SetUp has
// written them.
const BadFile kBadImages[] = {
    {"missing", [](const auto&) {}},
    {"empty", [](const auto& f) { writeBytes(f, {}); }},
    {"truncated", [](const auto& f) { writeBytes(f, firstHalf("graphic/good.png")); }},
    {"random", [](const auto& f) { writeBytes(f, randomBytes(4096)); }},
    {"soundAsPicture", [](const auto& f) { writeBytes(f, readBytes("sound/good.ogg")); }},
    {"hugeHeader", [](const auto& f) { writeBytes(f, hugePng()); }},
    {"directory", [](const auto& f) { std::filesystem::create_directory(f); }},
};

const BadFile kBadSounds[] = {
    {"missing", [](const auto&) {}},
    {"empty", [](const auto& f) { writeBytes(f, {}); }},
    {"truncated", [](const auto& f) { writeBytes(f, firstHalf("sound/good.ogg")); }},
    {"random", [](const auto& f) { writeBytes(f, randomBytes(4096)); }},
    {"pictureAsSound", [](const auto& f) { writeBytes(f, readBytes("graphic/good.png")); }},
    {"directory", [](const auto& f) { std::filesystem::create_directory(f); }},
};

// Without this control, the tests below would also pass if loading failed for every file.
TEST_F(BadFiles, GoodFilesLoad) {
    EXPECT_GE(LoadImage("graphic\\good.png", 0), 0);
    EXPECT_GE(LoadSound("sound\\good.ogg", 3, -1), 0);
}

TEST_F(BadFiles, PicturesGiveInvalidHandles) {
    for (const BadFile& bad : kBadImages) {
        bad.make(std::string("graphic/bad_") + bad.name + ".png");
        const std::string path = std::string("graphic\\bad_") + bad.name + ".png";
        EXPECT_EQ(LoadImage(path.c_str(), 0), kInvalidHandle) << bad.name;
        // Zero would count as a valid handle, so finding kInvalidHandle afterwards shows that the
        // failed call wrote both cells.
        int cells[2] = {0, 0};
        EXPECT_EQ(LoadImageStrip(path.c_str(), 2, 2, 1, 8, 8, cells, 0), -1) << bad.name;
        EXPECT_EQ(cells[0], kInvalidHandle) << bad.name;
        EXPECT_EQ(cells[1], kInvalidHandle) << bad.name;
    }
}

TEST_F(BadFiles, SoundsGiveInvalidHandles) {
    for (const BadFile& bad : kBadSounds) {
        bad.make(std::string("sound/bad_") + bad.name + ".ogg");
        const std::string path = std::string("sound\\bad_") + bad.name + ".ogg";
        EXPECT_EQ(LoadSound(path.c_str(), 3, -1), kInvalidHandle) << bad.name;
    }
}

TEST_F(BadFiles, NullPathsAndArguments) {
    EXPECT_EQ(LoadImage(nullptr, 0), kInvalidHandle);
    EXPECT_EQ(LoadSound(nullptr, 3, -1), kInvalidHandle);
    // The picture is good and holds two 8 x 8 cells side by side, so the null array here, and
    // below the zero columns and the negative cell width, are the only reasons to refuse.
    EXPECT_EQ(LoadImageStrip("graphic\\good.png", 2, 2, 1, 8, 8, nullptr, 0), -1);
    int cells[2];
    EXPECT_EQ(LoadImageStrip("graphic\\good.png", 2, 0, 1, 8, 8, cells, 0), -1);
    EXPECT_EQ(LoadImageStrip("graphic\\good.png", 2, 2, 1, -8, 8, cells, 0), -1);
}

TEST_F(BadFiles, EveryOperationIgnoresInvalidAndForeignHandles) {
    const int image = LoadImage("graphic\\good.png", 0);
    const int sound = LoadSound("sound\\good.ogg", 3, -1);
    const int font = CreateFontToHandle(nullptr, 20, -1, -1, -1, -1, 0, -1, -1);
    ASSERT_GE(image, 0);
    ASSERT_GE(sound, 0);
    ASSERT_GE(font, 0);
    // Passing a sound or font here relies on handle numbers differing between kinds; if they
    // overlapped, the call could find a real image.
    const int notImages[] = {kInvalidHandle, -12345, sound, font, image + 1000, 0x7fffffff};
    const int notSounds[] = {kInvalidHandle, -12345, image, font, sound + 1000, 0x7fffffff};
    const int notFonts[] = {kInvalidHandle, -12345, image, sound, font + 1000, 0x7fffffff};
    const Colour white = MakeColour(255, 255, 255);
    for (int h : notImages) {
        EXPECT_EQ(DrawImage(0, 0, h, 1), -1) << h;
        EXPECT_EQ(DrawImageCentred(10, 10, 1.0, 0.0, h, 1, 0), -1) << h;
    }
    for (int h : notSounds) {
        EXPECT_EQ(PlaySound(h, kPlayOnce, 1), -1) << h;
        // Either "not playing" or an error is accepted, unlike the other calls, which must give
        // -1.
        EXPECT_NE(IsSoundPlaying(h), 1) << h;
        EXPECT_EQ(StopSound(h), -1) << h;
        EXPECT_EQ(SetSoundVolume(100, h), -1) << h;
    }
    for (int h : notFonts) EXPECT_EQ(DrawTextWithFont(0, 0, "x", white, h, 0, 0), -1) << h;
    for (int channel : sdl_testing::soundChannels(sound)) EXPECT_EQ(Mix_Playing(channel), 0);
    readBack();
    EXPECT_EQ(countOther(0, 0, 640, 480, kBlack), 0) << "nothing was drawn";
}

TEST_F(BadFiles, AbsurdDrawArgumentsAreRefused) {
    const int image = LoadImage("graphic\\good.png", 0);
    ASSERT_GE(image, 0);
    EXPECT_EQ(DrawImageCentred(10, 10, 0.0, 0.0, image, 1, 0), -1);
    EXPECT_EQ(DrawImageCentred(10, 10, -1.0, 0.0, image, 1, 0), -1);
    EXPECT_EQ(DrawImageCentred(10, 10, 1e300, 0.0, image, 1, 0), -1);
    // NaN compares false with everything, so a test such as "scale <= 0" would not catch it.
    EXPECT_EQ(DrawImageCentred(10, 10, std::nan(""), 0.0, image, 1, 0), -1);
    EXPECT_EQ(DrawImageCentred(10, 10, 1.0, std::numeric_limits<double>::infinity(), image, 1, 0), -1);
}

// After ShutdownPlatform every handle is gone with it.
TEST_F(BadFiles, HandlesDoNotOutliveThePlatform) {
    const int image = LoadImage("graphic\\good.png", 0);
    const int sound = LoadSound("sound\\good.ogg", 3, -1);
    ASSERT_GE(image, 0);
    ShutdownPlatform();
    EXPECT_EQ(DrawImage(0, 0, image, 1), -1);
    EXPECT_EQ(PlaySound(sound, kPlayOnce, 1), -1);
    EXPECT_EQ(DrawTextDefault(0, 0, "x", 0xffffff, 0), -1);
    EXPECT_EQ(ClearScreen(), -1);
    EXPECT_EQ(PresentFrame(), -1);
    EXPECT_NE(ProcessMessages(), 0);
    ASSERT_EQ(InitPlatform(), 0);  // and a new start begins with empty tables
    // No picture is loaded after the restart, so the old number cannot match a new one.
    EXPECT_EQ(DrawImage(0, 0, image, 1), -1);
}

}  // namespace
