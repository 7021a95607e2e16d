// Real mixer channels under the dummy audio driver: each sound's play buffers taken in turn, the
// fourth start cutting off the oldest, looping, stopping and the volume scale.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "media_files.h"
#include "platform_fixture.h"
#include "sound_volume.h"
#include "support/poll_until.h"

namespace {

std::mutex gFinishedLock;
std::vector<int> gFinished;

void SDLCALL recordFinished(int channel) {
    std::lock_guard<std::mutex> lock(gFinishedLock);
    gFinished.push_back(channel);
}

std::vector<int> finishedChannels() {
    std::lock_guard<std::mutex> lock(gFinishedLock);
    return gFinished;
}

class Sound : public AudioPlatformTest {
protected:
    void SetUp() override {
        AudioPlatformTest::SetUp();
        if (HasFatalFailure()) return;
        {
            std::lock_guard<std::mutex> lock(gFinishedLock);
            gFinished.clear();
        }
        Mix_ChannelFinished(recordFinished);
    }
    void TearDown() override {
        Mix_ChannelFinished(nullptr);
        PlatformTest::TearDown();
    }

    int load(const char* name, double seconds, int buffers = 3) {
        test_media::writeOgg(std::string("sound/") + name, seconds);
        return LoadSound((std::string("sound\\") + name).c_str(), buffers, -1);
    }
};

TEST_F(Sound, EachSoundOwnsItsPlayBuffers) {
    const int shot = load("shot.ogg", 0.2);
    const int music = load("music.ogg", 0.2, 2);
    const std::vector<int> shotChannels = sdl_testing::soundChannels(shot);
    const std::vector<int> musicChannels = sdl_testing::soundChannels(music);
    ASSERT_EQ(shotChannels.size(), 3u);
    ASSERT_EQ(musicChannels.size(), 2u);
    for (int a : shotChannels)
        for (int b : musicChannels) EXPECT_NE(a, b);
    EXPECT_GE(Mix_AllocateChannels(-1), 5);
}

TEST_F(Sound, StartsTakeTheBuffersInTurnAndTheFourthCutsTheOldest) {
    const int shot = load("shot.ogg", 3.0);
    const std::vector<int> channels = sdl_testing::soundChannels(shot);
    ASSERT_EQ(channels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(PlaySound(shot, kPlayOnce, 1), 0);
        EXPECT_TRUE(Mix_Playing(channels[static_cast<std::size_t>(i)])) << "start " << i;
        for (int j = i + 1; j < 3; ++j) EXPECT_FALSE(Mix_Playing(channels[static_cast<std::size_t>(j)]));
    }
    EXPECT_TRUE(finishedChannels().empty());

    ASSERT_EQ(PlaySound(shot, kPlayOnce, 1), 0);
    // Only the first buffer was halted, and it plays again; the two newer starts go on.
    EXPECT_EQ(finishedChannels(), std::vector<int>{channels[0]});
    for (int channel : channels) EXPECT_TRUE(Mix_Playing(channel));

    ASSERT_EQ(PlaySound(shot, kPlayOnce, 1), 0);
    EXPECT_EQ(finishedChannels(), (std::vector<int>{channels[0], channels[1]}));
}

TEST_F(Sound, IsSoundPlayingWhileAnyBufferSounds) {
    const int shot = load("shot.ogg", 0.3);
    EXPECT_EQ(IsSoundPlaying(shot), 0);
    PlaySound(shot, kPlayOnce, 1);
    EXPECT_EQ(IsSoundPlaying(shot), 1);
    EXPECT_TRUE(pollUntil([&] { return IsSoundPlaying(shot) == 0; })) << "a sound played once ends";
}

TEST_F(Sound, LoopingPlaysOnWhereOnceEnds) {
    const int once = load("once.ogg", 0.2);
    const int loop = load("loop.ogg", 0.2);
    PlaySound(loop, kPlayLoop, 1);
    PlaySound(once, kPlayOnce, 1);
    ASSERT_TRUE(pollUntil([&] { return IsSoundPlaying(once) == 0; }));
    EXPECT_EQ(IsSoundPlaying(loop), 1);
    // Another whole length, as the mixer plays it: the loop sounds on past its second end too.
    PlaySound(once, kPlayOnce, 1);
    ASSERT_TRUE(pollUntil([&] { return IsSoundPlaying(once) == 0; }));
    EXPECT_EQ(IsSoundPlaying(loop), 1);
}

TEST_F(Sound, StopSoundHaltsEveryBuffer) {
    const int sound = load("music.ogg", 3.0);
    const int other = load("other.ogg", 3.0);
    PlaySound(sound, kPlayLoop, 1);
    PlaySound(sound, kPlayOnce, 1);
    PlaySound(other, kPlayOnce, 1);
    EXPECT_EQ(StopSound(sound), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    for (int channel : sdl_testing::soundChannels(sound)) EXPECT_FALSE(Mix_Playing(channel));
    EXPECT_EQ(IsSoundPlaying(other), 1);
}

TEST_F(Sound, OnlyModesOnceAndLoopPlay) {
    const int sound = load("shot.ogg", 0.2);
    EXPECT_EQ(PlaySound(sound, 0, 1), -1);
    EXPECT_EQ(PlaySound(sound, 2, 1), -1);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
}

TEST(SoundVolume, GameScaleToMixerVolume) {
    EXPECT_EQ(sdl_layer::mixerVolume(0), 0);
    EXPECT_EQ(sdl_layer::mixerVolume(255), MIX_MAX_VOLUME);
    // 15 is -12.3 dB: an amplitude of about 0.24
    EXPECT_NEAR(sdl_layer::mixerVolume(15) / static_cast<double>(MIX_MAX_VOLUME), 0.2425, 0.005);
    EXPECT_NEAR(sdl_layer::mixerVolume(31) / static_cast<double>(MIX_MAX_VOLUME), 0.3487, 0.005);
    EXPECT_EQ(sdl_layer::mixerVolume(-3), 0);
    EXPECT_EQ(sdl_layer::mixerVolume(999), MIX_MAX_VOLUME);
}

TEST_F(Sound, VolumeAppliesToEveryBufferOfTheSound) {
    const int sound = load("shot.ogg", 0.2);
    const int other = load("other.ogg", 0.2);
    ASSERT_EQ(SetSoundVolume(15, sound), 0);
    for (int channel : sdl_testing::soundChannels(sound)) EXPECT_EQ(Mix_Volume(channel, -1), sdl_layer::mixerVolume(15));
    for (int channel : sdl_testing::soundChannels(other)) EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    PlaySound(sound, kPlayOnce, 1);
    EXPECT_EQ(Mix_Volume(sdl_testing::soundChannels(sound)[0], -1), sdl_layer::mixerVolume(15));
}

// Without an audio device the game runs silent: a sound file still gets its handle, nothing plays.
TEST(SilentSound, NoAudioDeviceMeansASilentGame) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ScratchFolder scratch;
    test_media::writeOgg("sound/shot.ogg", 0.2);
    ASSERT_EQ(InitPlatform(), 0);
    EXPECT_FALSE(sdl_testing::audioOpen());
    const int sound = LoadSound("sound\\shot.ogg", 3, -1);
    EXPECT_GE(sound, 0);
    EXPECT_EQ(LoadSound("sound\\missing.ogg", 3, -1), kInvalidHandle);
    EXPECT_EQ(SetSoundVolume(15, sound), 0);
    EXPECT_EQ(PlaySound(sound, kPlayOnce, 1), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    EXPECT_EQ(StopSound(sound), 0);
    EXPECT_EQ(ProcessMessages(), 0);
    ShutdownPlatform();
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
