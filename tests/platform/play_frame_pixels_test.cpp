// One whole play frame drawn by the game through the real SDL layer and read back as pixels:
// centring, colour key, the boss's offset, the flash over the field and under the head-up display.
#include "platform_fixture.h"

#include "assets.h"
#include "draw_play_frame.h"
#include "media_files.h"
#include "play_world.h"

namespace {

constexpr sdl_testing::Rgb kSky{0, 0, 128};
constexpr sdl_testing::Rgb kRed{255, 0, 0};
constexpr sdl_testing::Rgb kMagenta{255, 0, 255};
constexpr sdl_testing::Rgb kOrange{255, 128, 0};
constexpr sdl_testing::Rgb kWhite{255, 255, 255};

class PlayFramePixels : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        using test_media::Pixel;
        const auto& dir = scratch->path();
        test_media::writePng(dir / "graphic/back.png", 640, 480, Pixel{0, 0, 128});
        // A 9 x 9 red archer inside a one-pixel border of the key colour.
        test_media::writePng(dir / "graphic/tirpa.png", 9, 9, [](int x, int y) {
            return x == 0 || y == 0 || x == 8 || y == 8 ? Pixel{0, 255, 0} : Pixel{255, 0, 0};
        });
        test_media::writePng(dir / "graphic/boss_1.png", 20, 10, Pixel{255, 0, 255});
        test_media::writePng(dir / "graphic/heart_1.png", 32, 32, Pixel{255, 128, 0});
        loadAssets(assets);
        world.player.x = 100;
        world.player.y = 100;
        Enemy& boss = world.enemies[0];
        boss.active = 1;
        boss.kind = EnemyKind::Boss;
        boss.x = 540;
        boss.y = 240;
    }

    Assets assets;
    PlayWorld world;
};

TEST_F(PlayFramePixels, SpritesAreCentredKeyedAndTheBossSitsLeftOfItsCentre) {
    drawPlayFrame(world, assets.play);
    readBack();
    EXPECT_EQ(pixel(100, 100), kRed);
    EXPECT_EQ(pixel(97, 97), kRed);   // 9 / 2 = 4: the picture starts at 96, its border is keyed
    EXPECT_EQ(pixel(96, 97), kSky);
    EXPECT_EQ(pixel(104, 100), kSky);
    EXPECT_EQ(pixel(103, 100), kRed);
    EXPECT_EQ(pixel(490, 240), kMagenta);  // 20 x 10 centred on (540 - 50, 240)
    EXPECT_EQ(pixel(480, 235), kMagenta);
    EXPECT_EQ(pixel(479, 240), kSky);
    EXPECT_EQ(pixel(500, 240), kSky);
    EXPECT_EQ(pixel(540, 240), kSky);
    EXPECT_EQ(pixel(10, 10), kOrange);    // five life icons, 32 pixels apart
    EXPECT_EQ(pixel(150, 20), kOrange);
    EXPECT_EQ(pixel(170, 20), kSky);
    EXPECT_GT(countOther(200, 0, 330, 32, kSky), 40) << "no stock and fragment counts";
    EXPECT_GT(countOther(360, 0, 460, 16, kSky), 20) << "no power";
    EXPECT_GT(countOther(0, 464, 400, 480, kSky), 100) << "no instruction line";
}

TEST_F(PlayFramePixels, TheFlashCoversTheFieldButNotTheHeadUpDisplay) {
    world.specialTimer = 2;
    drawPlayFrame(world, assets.play);
    readBack();
    EXPECT_EQ(pixel(100, 100), kWhite);
    EXPECT_EQ(pixel(490, 240), kWhite);
    EXPECT_EQ(pixel(600, 400), kWhite);
    EXPECT_EQ(pixel(10, 10), kOrange);
    EXPECT_GT(countOther(200, 0, 330, 32, kWhite), 40) << "the counts vanished under the flash";
    EXPECT_GT(countOther(360, 0, 460, 16, kWhite), 20) << "the power vanished under the flash";
    // The instruction line is white like the flash, so it cannot be told apart there.

    world.specialTimer = 1;  // the frames between flashes show the field
    drawPlayFrame(world, assets.play);
    readBack();
    EXPECT_EQ(pixel(100, 100), kRed);
}

}  // namespace
