// Files that come after the first frame, as in a web page: a load answers at once with a handle
// that draws and plays nothing until the file's bytes arrive, then behaves as if the file had been
// there from the start; bytes that never come, or are no picture or sound, leave it blank or
// silent for good and the game running.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pictures/image_decoder.h"
#include "media_files.h"
#include "platform_fixture.h"
#include "sound/sound_volume.h"

namespace {

using sdl_testing::Rgb;
using test_media::Pixel;

constexpr Rgb kBackground{10, 20, 30};

Pixel stripe(int x, int y) {
    if (x % 5 == 0) return {0, 255, 0};  // the key colour
    return {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 99};
}

// The bytes of a PNG of w x h striped as above, written aside and read back.
std::vector<unsigned char> stripedPng(int w, int h) {
    test_media::writePng("aside.png", w, h, stripe);
    return test_media::readBytes("aside.png");
}

std::vector<unsigned char> oggBytes(double seconds) {
    test_media::writeOgg("aside.ogg", seconds);
    return test_media::readBytes("aside.ogg");
}

class LatePictures : public PlatformTest {
protected:
    void SetUp() override {
        sdl_testing::filesComeLater(true);
        PlatformTest::SetUp();
        if (HasFatalFailure()) return;
        SetBackgroundColour(kBackground.r, kBackground.g, kBackground.b);
        SetTransparentColour(0, 255, 0);
    }
    void TearDown() override {
        PlatformTest::TearDown();
        sdl_testing::filesComeLater(false);
    }

    // The handle drawn transparent at (0, 0) over the background: how many pixels of the w x h
    // box differ from the striped file's (keyed ones showing the background), and how many
    // outside it are not the background.
    std::array<int, 2> wrongPixels(int handle, int w, int h) {
        ClearScreen();
        DrawImage(0, 0, handle, 1);
        readBack();
        std::array<int, 2> wrong{0, 0};
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool inside = x < w && y < h;
                const Pixel p = stripe(x, y);
                const Rgb expected = (!inside || (p.r == 0 && p.g == 255 && p.b == 0)) ? kBackground
                                                                                          : Rgb{p.r, p.g, p.b};
                if (!(pixel(x, y) == expected)) ++wrong[inside ? 0 : 1];
            }
        return wrong;
    }
};

TEST_F(LatePictures, AHandleDrawsNothingUntilItsFileComesThenTheFilesPixels) {
    const int picture = LoadImage("graphic\\later.png", 0);
    ASSERT_GE(picture, 0) << "a file to come gets its handle at once";
    std::array<int, 4> cells{};
    ASSERT_EQ(LoadImageStrip("graphic\\cells.png", 4, 2, 2, 16, 8, cells.data(), 0), 0);
    ASSERT_GE(LoadImage("graphic\\unused.png", 0), 0);

    const std::vector<sdl_testing::LateFile> asked = sdl_testing::lateFiles();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_TRUE(asked[0].picture);
    EXPECT_EQ(asked[0].path, "graphic/later.png");
    EXPECT_EQ(asked[1].path, "graphic/cells.png");

    EXPECT_EQ(DrawImage(0, 0, picture, 1), -1);
    EXPECT_EQ(DrawImageCentred(100, 100, 2.0, 0.5, cells[3], 1, 1), -1);
    EXPECT_EQ(wrongPixels(picture, 0, 0), (std::array<int, 2>{0, 0})) << "nothing drawn before the file came";
    EXPECT_TRUE(sdl_testing::lateFiles()[0].hurried) << "drawn while on its way: wanted first";
    EXPECT_TRUE(sdl_testing::lateFiles()[1].hurried) << "one of its cells was drawn";
    EXPECT_FALSE(sdl_testing::lateFiles()[2].hurried) << "never drawn";

    // The key taken at load time holds, whatever it is when the file comes.
    SetTransparentColour(255, 0, 255);
    sdl_testing::deliverLateFile("graphic/later.png", stripedPng(40, 30));
    sdl_testing::deliverLateFile("graphic/cells.png", stripedPng(32, 16));
    EXPECT_EQ(wrongPixels(picture, 40, 30), (std::array<int, 2>{0, 0}));
    // The strip's fourth cell is its bottom-right 16 x 8.
    ClearScreen();
    EXPECT_EQ(DrawImage(0, 0, cells[3], 0), 0);
    readBack();
    EXPECT_EQ(pixel(1, 1), (Rgb{17 * 4, 9 * 4, 99}));
    EXPECT_EQ(pixel(16, 0), kBackground) << "the cell is 16 pixels across";
}

struct BadArrival {
    const char* name;
    std::optional<std::vector<unsigned char>> (*bytes)();  // made in the test's scratch folder
    bool wholePictureDraws = false;  // bytes that are a picture, only not one the strip fits in
};

void PrintTo(const BadArrival& arrival, std::ostream* out) { *out << arrival.name; }

class LatePicturesThatNeverDraw : public LatePictures, public ::testing::WithParamInterface<BadArrival> {};

TEST_P(LatePicturesThatNeverDraw, StayBlankAndTheGameGoesOn) {
    const int picture = LoadImage("graphic\\later.png", 0);
    std::array<int, 2> cells{};
    ASSERT_EQ(LoadImageStrip("graphic\\cells.png", 2, 2, 1, 20, 20, cells.data(), 0), 0);
    const auto bytes = GetParam().bytes();
    sdl_testing::deliverLateFile("graphic/later.png", bytes);
    sdl_testing::deliverLateFile("graphic/cells.png", bytes);
    for (const int handle : {cells[0], cells[1]}) {
        EXPECT_EQ(DrawImage(0, 0, handle, 1), -1);
        EXPECT_EQ(DrawImageCentred(320, 240, 1.0, 0.0, handle, 1, 0), -1);
    }
    if (GetParam().wholePictureDraws) {
        EXPECT_EQ(wrongPixels(picture, 30, 10), (std::array<int, 2>{0, 0}));
    } else {
        EXPECT_EQ(DrawImage(0, 0, picture, 1), -1);
        EXPECT_EQ(wrongPixels(picture, 0, 0), (std::array<int, 2>{0, 0}));
    }
    EXPECT_EQ(ProcessMessages(), 0);
    EXPECT_EQ(PresentFrame(), 0);
}

using Bytes = std::optional<std::vector<unsigned char>>;

INSTANTIATE_TEST_SUITE_P(
    Arrivals, LatePicturesThatNeverDraw,
    ::testing::Values(BadArrival{"NotFetched", [] { return Bytes{}; }},
                      BadArrival{"Empty", [] { return Bytes{std::vector<unsigned char>{}}; }},
                      BadArrival{"ASound", [] { return Bytes{oggBytes(0.1)}; }},
                      BadArrival{"Truncated",
                                 [] {
                                     std::vector<unsigned char> bytes = stripedPng(40, 20);
                                     bytes.resize(bytes.size() / 2);
                                     return Bytes{bytes};
                                 }},
                      // 30 x 10: the strip's two 20 x 20 cells do not fit in it.
                      BadArrival{"TooSmallForTheStrip", [] { return Bytes{stripedPng(30, 10)}; }, true}),
    [](const ::testing::TestParamInfo<BadArrival>& info) { return std::string(info.param.name); });

// The browser's RGBA pixels made what the texture takes: ARGB, the key's pixels left out.
TEST(PictureFromBrowserPixels, KeysTheColourAndTellsWhetherAnyPixelIsLeftOut) {
    const std::vector<unsigned char> rgba = {0, 255, 0, 255, 10, 20, 30, 255, 0, 254, 0, 255};
    const sdl_layer::DecodedPicture keyed = sdl_layer::pictureFromRgba(rgba.data(), 3, 1, 0x00ff00u);
    ASSERT_TRUE(keyed.pixels);
    const auto* argb = static_cast<const std::uint32_t*>(keyed.pixels->pixels);
    EXPECT_EQ(argb[0], 0x0000ff00u) << "the key: alpha cleared";
    EXPECT_EQ(argb[1], 0xff0a141eu);
    EXPECT_EQ(argb[2], 0xff00fe00u) << "a colour next to the key is kept";
    EXPECT_FALSE(keyed.opaque);

    const sdl_layer::DecodedPicture plain = sdl_layer::pictureFromRgba(rgba.data(), 3, 1, std::nullopt);
    ASSERT_TRUE(plain.pixels);
    EXPECT_TRUE(plain.opaque) << "no key: every pixel drawn";
    EXPECT_FALSE(sdl_layer::pictureFromRgba(nullptr, 3, 1, std::nullopt).pixels);
    EXPECT_FALSE(sdl_layer::pictureFromRgba(rgba.data(), 0, 1, std::nullopt).pixels);
}

struct DeviceTiming {
    const char* name;
    bool afterFirstFrame;  // as in a page: the device opens once a frame is shown and the player is there
};

void PrintTo(const DeviceTiming& timing, std::ostream* out) { *out << timing.name; }

class LateSounds : public PlatformTest, public ::testing::WithParamInterface<DeviceTiming> {
protected:
    void SetUp() override {
        sdl_testing::filesComeLater(true);
        sdl_testing::openAudioAfterFirstFrame(GetParam().afterFirstFrame);
        PlatformTest::SetUp();
    }
    void TearDown() override {
        PlatformTest::TearDown();
        sdl_testing::openAudioAfterFirstFrame(false);
        sdl_testing::filesComeLater(false);
    }
    // Where the device waits for the first frame: a frame shown, the player seen, the device opened.
    void openDeviceIfWaiting() {
        if (!GetParam().afterFirstFrame) return;
        PresentFrame();
        pushMouseMotion();
        ASSERT_EQ(ProcessMessages(), 0);
        for (int i = 0; i < 30 && !sdl_testing::audioOpen(); ++i) PresentFrame();
    }
};

TEST_P(LateSounds, SilentUntilTheFileComesThenPlayedAtTheVolumeSetMeanwhile) {
    const int music = LoadSound("sound\\music.ogg", 1, -1);
    const int effect = LoadSound("sound\\effect.ogg", 3, -1);
    const int lost = LoadSound("sound\\lost.ogg", 3, -1);
    ASSERT_GE(music, 0);
    ASSERT_GE(effect, 0);
    ASSERT_GE(lost, 0);
    EXPECT_EQ(SetSoundVolume(200, effect), 0);

    EXPECT_EQ(PlaySound(music, kPlayLoop, 0), 0);
    EXPECT_EQ(IsSoundPlaying(music), 0);
    EXPECT_EQ(StopSound(music), 0);
    const std::vector<sdl_testing::LateFile> asked = sdl_testing::lateFiles();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_FALSE(asked[0].picture);
    EXPECT_TRUE(asked[0].hurried) << "played while on its way: wanted first";
    EXPECT_FALSE(asked[1].hurried);

    sdl_testing::deliverLateFile("sound/music.ogg", oggBytes(3.5));
    sdl_testing::deliverLateFile("sound/effect.ogg", oggBytes(0.3));
    sdl_testing::deliverLateFile("sound/lost.ogg", std::nullopt);
    openDeviceIfWaiting();
    ASSERT_TRUE(sdl_testing::audioOpen());

    // The game asks again while the piece is silent: the one that came late starts now.
    EXPECT_EQ(PlaySound(music, kPlayLoop, 0), 0);
    EXPECT_EQ(IsSoundPlaying(music), 1);
    EXPECT_EQ(PlaySound(effect, kPlayOnce, 1), 0);
    EXPECT_EQ(IsSoundPlaying(effect), 1);
    const std::vector<int> channels = sdl_testing::soundChannels(effect);
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(Mix_Volume(channels[0], -1), sdl_layer::mixerVolume(200));
    EXPECT_EQ(PlaySound(lost, kPlayOnce, 1), 0);
    EXPECT_EQ(IsSoundPlaying(lost), 0) << "a file that never came stays silent";
    EXPECT_EQ(StopSound(music), 0);
    EXPECT_EQ(IsSoundPlaying(music), 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, LateSounds,
                         ::testing::Values(DeviceTiming{"DeviceOpenAtStart", false},
                                           DeviceTiming{"DeviceAfterFirstFrame", true}),
                         [](const ::testing::TestParamInfo<DeviceTiming>& info) {
                             return std::string(info.param.name);
                         });

// Files that are there are loaded as ever: only missing ones come later, and only when asked to.
TEST(FilesOnDisk, AMissingFileIsInvalidUnlessFilesComeLater) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ScratchFolder scratch;
    test_media::writePng("graphic/here.png", 8, 8, Pixel{1, 2, 3});
    ASSERT_EQ(InitPlatform(), 0);
    EXPECT_GE(LoadImage("graphic\\here.png", 0), 0);
    EXPECT_EQ(LoadImage("graphic\\missing.png", 0), kInvalidHandle);
    EXPECT_EQ(LoadSound("sound\\missing.ogg", 3, -1), kInvalidHandle);
    EXPECT_TRUE(sdl_testing::lateFiles().empty());
    ShutdownPlatform();
}

}  // namespace
