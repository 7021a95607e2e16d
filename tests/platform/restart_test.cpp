// A second start after a shutdown begins from nothing: every handle, table, cache, colour and
// input flag of the first run is gone, and loading and drawing work as on the first start.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "media_files.h"
#include "platform_fixture.h"

namespace {

using Restart = PlatformTest;

constexpr sdl_testing::Rgb kRed{255, 0, 0};

TEST_F(Restart, SecondStartKeepsNothingOfTheFirst) {
    test_media::writePng("graphic/red.png", 8, 8, {255, 0, 0});
    test_media::writeOgg("sound/tone.ogg", 0.2);
    ASSERT_TRUE(sdl_testing::audioOpen()) << "the dummy audio driver should open";

    // The first run: an image, a sound, a font of our own, text, a frame, colours of its own and
    // the window closed.
    const int image = LoadImage("graphic\\red.png", 0);
    const int sound = LoadSound("sound\\tone.ogg", 2, -1);
    const int font = CreateFontToHandle(nullptr, 20, 6, -1, -1, -1, 0, 0, 0);
    ASSERT_GE(image, 0);
    ASSERT_GE(sound, 0);
    ASSERT_GE(font, 0);
    EXPECT_EQ(sdl_testing::soundChannels(sound), (std::vector<int>{0, 1}));
    EXPECT_EQ(DrawImage(10, 10, image, 0), 0);
    EXPECT_EQ(DrawTextWithFont(10, 100, "かけら", MakeColour(255, 255, 255), font, 0, 0), 0);
    EXPECT_EQ(PresentFrame(), 0);
    SetBackgroundColour(0, 0, 255);
    SetTransparentColour(255, 0, 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(ProcessMessages(), -1);
    EXPECT_GT(sdl_testing::cachedTexts(), 0u);
    EXPECT_GT(sdl_testing::textRasterisations(), 0);

    ASSERT_EQ(ShutdownPlatform(), 0);
    ASSERT_EQ(InitPlatform(), 0);

    // Nothing of the first run answers any more.
    EXPECT_EQ(DrawImage(10, 10, image, 0), -1);
    EXPECT_EQ(PlaySound(sound, kPlayOnce, 1), -1);
    EXPECT_EQ(IsSoundPlaying(sound), -1);
    EXPECT_TRUE(sdl_testing::soundChannels(sound).empty());
    EXPECT_EQ(DrawTextWithFont(10, 100, "かけら", MakeColour(255, 255, 255), font, 0, 0), -1);
    EXPECT_EQ(sdl_testing::cachedTexts(), 0u);
    EXPECT_EQ(sdl_testing::textRasterisations(), 0);
    EXPECT_EQ(ProcessMessages(), 0) << "the first run's closed window must not end the second";

    // Fresh loads get the first handles and channels again, and draw: without a colour key of
    // this run the red picture shows even when drawn transparent, on the initial black.
    const int again = LoadImage("graphic\\red.png", 0);
    const int soundAgain = LoadSound("sound\\tone.ogg", 2, -1);
    EXPECT_EQ(again, image);
    EXPECT_EQ(sdl_testing::soundChannels(soundAgain), (std::vector<int>{0, 1}));
    EXPECT_EQ(ClearScreen(), 0);
    EXPECT_EQ(DrawImage(20, 20, again, 1), 0);
    EXPECT_EQ(DrawTextDefault(100, 200, "Tirpa", MakeColour(255, 255, 255), 0), 0);
    EXPECT_EQ(sdl_testing::textRasterisations(), 1);
    readBack();
    EXPECT_EQ(countOther(20, 20, 28, 28, kRed), 0);
    EXPECT_EQ(pixel(0, 0), kBlack);
    EXPECT_EQ(PresentFrame(), 0);
}

}  // namespace
