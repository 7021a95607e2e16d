// Real mixer channels under the dummy audio driver: each effect's play buffers taken in turn, the
// fourth start cutting off the oldest, looping, stopping and the volume scale; music streamed one
// piece at a time beside the effects.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "media_files.h"
#include "platform_fixture.h"
#include "sound/sound.h"
#include "sound/sound_volume.h"
#include "support/poll_until.h"

namespace {

std::mutex gFinishedLock;
// Channels in the order they finished; one that is cut twice appears twice. Read and written only
// under gFinishedLock.
std::vector<int> gFinished;

// The mixer calls this on the audio thread when a sound runs out, or from within a halt, hence the
// lock. It must not call mixer functions itself.
void SDLCALL recordFinished(int channel) {
    std::lock_guard<std::mutex> lock(gFinishedLock);
    gFinished.push_back(channel);
}

// Returns a copy made while the lock is held, so the caller can compare it without racing the
// callback.
std::vector<int> finishedChannels() {
    std::lock_guard<std::mutex> lock(gFinishedLock);
    return gFinished;
}

class Sound : public AudioPlatformTest {
protected:
    void SetUp() override {
        AudioPlatformTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function; without this check the
        // setup would go on without a working mixer.
        if (HasFatalFailure()) return;
        {
            std::lock_guard<std::mutex> lock(gFinishedLock);
            // The list is global and would still hold the channels of the test before.
            gFinished.clear();
        }
        Mix_ChannelFinished(recordFinished);
    }
    void TearDown() override {
        // Removed first, so that channels halted by the teardown are not recorded.
        Mix_ChannelFinished(nullptr);
        PlatformTest::TearDown();
    }

    // Writes the tone with a forward slash but loads it by the game's backslash path. The length
    // matters: past the streaming limit the sound gets no channels, whatever buffers says.
    int load(const char* name, double seconds, int buffers = 3) {
        test_media::writeOgg(std::string("sound/") + name, seconds);
        return LoadSound((std::string("sound\\") + name).c_str(), buffers, -1);
    }
};

TEST_F(Sound, EachSoundOwnsItsPlayBuffers) {
    const int shot = load("shot.ogg", 0.2);
    // Music in name only: at 0.2 seconds it is an effect, with the two channels asked for.
    const int music = load("music.ogg", 0.2, 2);
    const std::vector<int> shotChannels = sdl_testing::soundChannels(shot);
    const std::vector<int> musicChannels = sdl_testing::soundChannels(music);
    ASSERT_EQ(shotChannels.size(), 3u);
    ASSERT_EQ(musicChannels.size(), 2u);
    for (int a : shotChannels)
        for (int b : musicChannels) EXPECT_NE(a, b);
    // Passing -1 only asks for the number. Three and two channels with none shared need at least
    // five.
    EXPECT_GE(Mix_AllocateChannels(-1), 5);
}

TEST_F(Sound, StartsTakeTheBuffersInTurnAndTheFourthCutsTheOldest) {
    // Two seconds, so that no start runs out during the test and every entry in the finished list
    // is a cut.
    const int shot = load("shot.ogg", 2.0);
    const std::vector<int> channels = sdl_testing::soundChannels(shot);
    ASSERT_EQ(channels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(PlaySound(shot, kPlayOnce, 1), 0);
        EXPECT_TRUE(Mix_Playing(channels[static_cast<std::size_t>(i)])) << "start " << i;
        // The buffers not yet reached must be idle: after the first start, the second and third
        // are silent.
        for (int j = i + 1; j < 3; ++j) EXPECT_FALSE(Mix_Playing(channels[static_cast<std::size_t>(j)]));
    }
    EXPECT_TRUE(finishedChannels().empty());

    ASSERT_EQ(PlaySound(shot, kPlayOnce, 1), 0);
    // Only the first buffer was halted, and it plays again; the two newer starts go on.
    EXPECT_EQ(finishedChannels(), std::vector<int>{channels[0]});
    for (int channel : channels) EXPECT_TRUE(Mix_Playing(channel));

    // The turn moves on after wrapping: the fourth start took the first buffer, so the fifth cuts
    // the second.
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
    // The loop starts first and is as long as the other sound, so when that one has ended the loop
    // has had time to reach its own end.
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
    const int sound = load("shot.ogg", 2.0);
    const int other = load("other.ogg", 2.0);
    PlaySound(sound, kPlayLoop, 1);
    // A second start on another buffer, so stopping has to halt a looping and a single play
    // together.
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
    // A refused mode must not leave a buffer sounding.
    EXPECT_EQ(IsSoundPlaying(sound), 0);
}

// The game stops one piece of music before it starts the next, so one stream serves them all; each
// piece still answers for itself.
TEST_F(Sound, MusicIsStreamedOnePieceAtATimeBesideTheEffects) {
    const int title = load("title.ogg", 4.0);
    const int stage = load("stage.ogg", 4.0);
    const int shot = load("shot.ogg", 0.5);
    ASSERT_GE(title, 0);
    ASSERT_GE(stage, 0);
    EXPECT_TRUE(sdl_testing::soundChannels(title).empty()) << "no channels of its own";
    EXPECT_EQ(IsSoundPlaying(title), 0);

    ASSERT_EQ(PlaySound(title, kPlayLoop, 1), 0);
    ASSERT_EQ(PlaySound(shot, kPlayOnce, 1), 0);
    EXPECT_EQ(IsSoundPlaying(title), 1);
    EXPECT_EQ(IsSoundPlaying(shot), 1);
    // The stream is busy, but with the title, so the stage has to answer for itself and not for
    // the stream.
    EXPECT_EQ(IsSoundPlaying(stage), 0);

    EXPECT_EQ(StopSound(stage), 0);
    EXPECT_EQ(IsSoundPlaying(title), 1) << "stopping another piece leaves this one";
    // The title is deliberately not stopped first: starting the stage alone must take the stream
    // from it.
    ASSERT_EQ(PlaySound(stage, kPlayLoop, 1), 0);
    EXPECT_EQ(IsSoundPlaying(stage), 1);
    EXPECT_EQ(IsSoundPlaying(title), 0) << "the next piece takes the stream";
    EXPECT_EQ(StopSound(stage), 0);
    EXPECT_EQ(IsSoundPlaying(stage), 0);
    // Asks the mixer as well, since the layer could report the piece stopped while the stream ran
    // on.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // The shot lasts half a second, so everything since its start has to be quick; a wait added
    // above would make this fail.
    EXPECT_EQ(IsSoundPlaying(shot), 1) << "the effects go on";
}

TEST_F(Sound, MusicPlayedOnceEndsAndStartsAgain) {
    const int piece = load("gameover.ogg", 3.2);
    ASSERT_EQ(PlaySound(piece, kPlayOnce, 1), 0);
    EXPECT_EQ(IsSoundPlaying(piece), 1);
    // The piece has to play through in real time, 3.2 seconds, so the limit is set well above
    // that.
    ASSERT_TRUE(pollUntil([&] { return IsSoundPlaying(piece) == 0; }, std::chrono::seconds(15)));
    ASSERT_EQ(PlaySound(piece, kPlayOnce, 1), 0);
    EXPECT_EQ(IsSoundPlaying(piece), 1);
    // A stream not rewound would be near 3.2 seconds here.
    EXPECT_LT(Mix_GetMusicPosition(nullptr), 1.0) << "from its start";
}

// The music's volume is its piece's, and the player's mute and pause reach it as they reach the
// effects.
TEST_F(Sound, MusicVolumeMuteAndPause) {
    const int title = load("title.ogg", 4.0);
    const int stage = load("stage.ogg", 4.0);
    ASSERT_EQ(SetSoundVolume(15, title), 0);
    ASSERT_EQ(PlaySound(title, kPlayLoop, 1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), sdl_layer::mixerVolume(15));
    ASSERT_EQ(SetSoundVolume(31, stage), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), sdl_layer::mixerVolume(15)) << "another piece's volume waits for it";
    ASSERT_EQ(SetSoundVolume(31, title), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), sdl_layer::mixerVolume(31)) << "the playing piece's changes at once";
    ASSERT_EQ(PlaySound(stage, kPlayLoop, 1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), sdl_layer::mixerVolume(31));

    pressKey(SDLK_m);
    ASSERT_EQ(ProcessMessages(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    // Starting a piece applies its volume, 31 for the title by now, and that must not break
    // through the mute.
    ASSERT_EQ(PlaySound(title, kPlayLoop, 1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "a piece started while muted is muted";
    pressKey(SDLK_m);
    ASSERT_EQ(ProcessMessages(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), sdl_layer::mixerVolume(31));

    // Called directly, because a pause by key would keep ProcessMessages from returning.
    sdl_layer::pauseSound(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(IsSoundPlaying(title), 1) << "paused, not ended";
    sdl_layer::pauseSound(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

TEST(SoundVolume, GameScaleToMixerVolume) {
    EXPECT_EQ(sdl_layer::mixerVolume(0), 0);
    EXPECT_EQ(sdl_layer::mixerVolume(255), MIX_MAX_VOLUME);
    // 15 is -12.3 dB: an amplitude of about 0.24
    EXPECT_NEAR(sdl_layer::mixerVolume(15) / static_cast<double>(MIX_MAX_VOLUME), 0.2425, 0.005);
    // Both expected values are the square root of the setting over 255: 15 / 255 is 0.0588, with
    // root 0.2425, and 31 / 255 is 0.1216, with root 0.3487. The tolerance of 0.005 is under one
    // step of the mixer's 128, so little beyond rounding passes.
    EXPECT_NEAR(sdl_layer::mixerVolume(31) / static_cast<double>(MIX_MAX_VOLUME), 0.3487, 0.005);
    // Settings outside 0 to 255 are clamped to the nearer end.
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
    // Starting a buffer must keep the volume set earlier, not put it back to full.
    EXPECT_EQ(Mix_Volume(sdl_testing::soundChannels(sound)[0], -1), sdl_layer::mixerVolume(15));
}

// Without an audio device the game runs silent: a sound file still gets its handle, nothing plays.
TEST(SilentSound, NoAudioDeviceMeansASilentGame) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer from getenv. The pointer itself still
    // tells an unset variable from an empty one.
    const std::string saved = previous ? previous : "";
    // The 0 keeps a video driver already chosen outside; the audio driver below is replaced
    // whatever it was.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ScratchFolder scratch;
    test_media::writeOgg("sound/shot.ogg", 0.2);
    ASSERT_EQ(InitPlatform(), 0);
    EXPECT_FALSE(sdl_testing::audioOpen());
    const int sound = LoadSound("sound\\shot.ogg", 3, -1);
    EXPECT_GE(sound, 0);
    // A missing file is refused even without a device, so a handle still means that the file was
    // there.
    EXPECT_EQ(LoadSound("sound\\missing.ogg", 3, -1), kInvalidHandle);
    EXPECT_EQ(SetSoundVolume(15, sound), 0);
    // The start reports success though nothing will sound, so the game can make the same calls
    // with or without a device.
    EXPECT_EQ(PlaySound(sound, kPlayOnce, 1), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    EXPECT_EQ(StopSound(sound), 0);
    EXPECT_EQ(ProcessMessages(), 0);
    ShutdownPlatform();
    // The environment belongs to the whole process, so the driver is put back, or unset again, for
    // the tests that follow.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
