// Effects are decoded by the layer, yet they are the mixer's own: the samples played are the ones
// Mix_LoadWAV_RW makes from the same file, and a file is refused at load exactly when the mixer
// would refuse it, though nothing is decoded then. Music is the mixer's own stream.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "media_files.h"
#include "platform_fixture.h"
#include "sound/sound.h"
#include "sound/sound_decoder.h"

namespace {

using test_media::readBytes;
using test_media::writeBytes;

using SoundDecoding = AudioPlatformTest;

// The mixer's own decoding of the bytes; null when it refuses them.
Mix_Chunk* mixerDecode(const std::vector<unsigned char>& bytes) {
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

std::vector<Uint8> samplesOf(const Mix_Chunk* chunk) {
    return chunk ? std::vector<Uint8>(chunk->abuf, chunk->abuf + chunk->alen) : std::vector<Uint8>{};
}

TEST_F(SoundDecoding, PlayedSamplesAreTheMixersOwn) {
    for (const int rate : {44100, 22050, 48000}) {
        const std::string name = "sound/rate" + std::to_string(rate) + ".ogg";
        test_media::writeOgg(name, 1.5, rate);
        std::string path = name;
        path[5] = '\\';
        const int sound = LoadSound(path.c_str(), 3, -1);
        ASSERT_GE(sound, 0) << name;
        ASSERT_EQ(PlaySound(sound, kPlayOnce, 1), 0) << name;
        const int channel = sdl_testing::soundChannels(sound).at(0);
        EXPECT_TRUE(Mix_Playing(channel)) << name << " plays at once";
        Mix_Chunk* expected = mixerDecode(readBytes(name));
        ASSERT_NE(expected, nullptr) << name;
        const std::vector<Uint8> played = samplesOf(Mix_GetChunk(channel));
        EXPECT_GT(played.size(), 0u) << name;
        EXPECT_TRUE(played == samplesOf(expected)) << name << ": " << played.size() << " bytes against "
                                                   << expected->alen;
        Mix_FreeChunk(expected);
    }
}

// Nothing is decoded until asked: a sound played is decoded there and then, and the others one per
// call of decodeOneWaiting, in load order.
TEST_F(SoundDecoding, EffectsAreDecodedWhenPlayedOrOneAtATimeBetweenFrames) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    sdl_layer::SoundDecoder decoder({format, channels, rate});
    std::vector<std::vector<unsigned char>> files;
    for (const int length : {1, 2, 3}) {
        const std::string name = "sound/" + std::to_string(length) + ".ogg";
        test_media::writeOgg(name, 0.5 * length, 44100);
        files.push_back(readBytes(name));
        decoder.add(files.back());
    }
    Mix_Chunk* expected = mixerDecode(files[1]);
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(samplesOf(decoder.chunk(1)) == samplesOf(expected)) << "decoded when asked for";
    Mix_FreeChunk(expected);
    EXPECT_TRUE(decoder.decodeOneWaiting());   // the first
    EXPECT_TRUE(decoder.decodeOneWaiting());   // the third: the second is done already
    EXPECT_FALSE(decoder.decodeOneWaiting());  // nothing left
    for (const std::size_t sound : {0u, 2u}) {
        Mix_Chunk* mixer = mixerDecode(files[sound]);
        ASSERT_NE(mixer, nullptr);
        EXPECT_TRUE(samplesOf(decoder.chunk(sound)) == samplesOf(mixer)) << "sound " << sound;
        Mix_FreeChunk(mixer);
    }
}

// The Ogg page checksum: CRC-32, polynomial 0x04c11db7, not reflected, starting from zero.
std::uint32_t oggCrc(const unsigned char* bytes, std::size_t n) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= std::uint32_t{bytes[i]} << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

struct Page {
    std::size_t start;
    std::size_t body;
    std::size_t end;
};

std::vector<Page> pagesOf(const std::vector<unsigned char>& bytes) {
    std::vector<Page> pages;
    for (std::size_t at = 0; at + 27 <= bytes.size();) {
        const std::size_t segments = bytes[at + 26];
        std::size_t length = 0;
        for (std::size_t i = 0; i < segments; ++i) length += bytes[at + 27 + i];
        pages.push_back({at, at + 27 + segments, at + 27 + segments + length});
        at = pages.back().end;
    }
    return pages;
}

// The page's checksum made right for its bytes.
void withPageChecksum(std::vector<unsigned char>& bytes, const Page& p) {
    for (int i = 0; i < 4; ++i) bytes[p.start + 22 + static_cast<std::size_t>(i)] = 0;
    const std::uint32_t crc = oggCrc(bytes.data() + p.start, p.end - p.start);
    for (int i = 0; i < 4; ++i) bytes[p.start + 22 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(crc >> (8 * i));
}

// One byte of a page's body changed, its checksum left wrong or made right again.
std::vector<unsigned char> damaged(std::vector<unsigned char> bytes, std::size_t page, double where, bool fixCrc) {
    const Page p = pagesOf(bytes).at(page);
    bytes[p.body + static_cast<std::size_t>(where * static_cast<double>(p.end - p.body - 1))] ^= 0x5a;
    if (fixCrc) withPageChecksum(bytes, p);
    return bytes;
}

// Damage the page checks at load cannot see: whether the file is a sound is the mixer's call, for
// an effect (decoded whole, its samples the mixer's own) and for music (streamed) alike.
TEST_F(SoundDecoding, DamagedStreamsAreRefusedExactlyWhenTheMixerRefusesThem) {
    for (const double seconds : {2.9, 10.0}) {
        const bool streamed = seconds > sdl_layer::kStreamedSeconds;
        test_media::writeOgg("sound/good.ogg", seconds, 44100);
        const std::vector<unsigned char> good = readBytes("sound/good.ogg");
        const std::size_t lastPage = pagesOf(good).size() - 1;
        ASSERT_GE(lastPage, 3u) << "headers on pages 0 and 1, then audio";
        const std::size_t audioPage = std::min<std::size_t>(3, lastPage);  // after some audio
        struct Case {
            const char* name;
            std::vector<unsigned char> bytes;
            bool mixerTakesIt;
        };
        const Case cases[] = {
            {"setup header, bad checksum", damaged(good, 1, 0.9, false), false},
            {"identification header, good checksum", damaged(good, 0, 0.4, true), false},
            {"audio, bad checksum", damaged(good, audioPage, 0.5, false), true},
            {"audio, good checksum", damaged(good, audioPage, 0.5, true), true},
            {"last page, good checksum", damaged(good, lastPage, 0.5, true), true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (streamed ? ", music" : ", effect"));
            Mix_Chunk* mixer = mixerDecode(c.bytes);
            ASSERT_EQ(mixer != nullptr, c.mixerTakesIt) << "the damage is not the one meant";
            writeBytes("sound/damaged.ogg", c.bytes);
            const int sound = LoadSound("sound\\damaged.ogg", 3, -1);
            EXPECT_EQ(sound >= 0, c.mixerTakesIt);
            if (sound >= 0) {
                ASSERT_EQ(PlaySound(sound, kPlayOnce, 1), 0);
                EXPECT_EQ(sdl_testing::soundChannels(sound).empty(), streamed);
                if (!streamed) {
                    const int channel = sdl_testing::soundChannels(sound).at(0);
                    EXPECT_TRUE(samplesOf(Mix_GetChunk(channel)) == samplesOf(mixer));
                }
                StopSound(sound);
            }
            if (mixer) Mix_FreeChunk(mixer);
        }
    }
}

// A setup header whose pages are whole but whose codebooks cannot be built: libvorbis opens the
// stream, fails to make its decoder at the first read, and a second read then divides by zero on
// the books it left half made (SDL_mixer's loader reads again and so crashes). The layer stops at
// the first fault: the sound loads, as in the mixer, and plays nothing, effect or music.
struct MemoryStream {
    const std::vector<unsigned char>& bytes;
    std::size_t at = 0;
};

std::size_t readMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    const std::size_t n = std::min(size * count, stream.bytes.size() - stream.at);
    std::copy_n(stream.bytes.data() + stream.at, n, static_cast<unsigned char*>(into));
    stream.at += n;
    return size == 0 ? 0 : n / size;
}

bool failsAtFirstRead(const std::vector<unsigned char>& bytes) {
    MemoryStream stream{bytes};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, ov_callbacks{readMemory, nullptr, nullptr, nullptr}) < 0)
        return false;
    char block[4096];
    int section = 0;
    const long got = ov_read(&file, block, sizeof block, 0, 2, 1, &section);
    ov_clear(&file);
    return got == OV_EBADLINK;
}

TEST_F(SoundDecoding, CodebooksThatCannotBeBuiltEndTheSoundWithoutACrash) {
    for (const double seconds : {1.0, 4.0}) {
        SCOPED_TRACE(seconds > sdl_layer::kStreamedSeconds ? "music" : "effect");
        test_media::writeOgg("sound/good.ogg", seconds, 44100);
        const std::vector<unsigned char> good = readBytes("sound/good.ogg");
        const Page setup = pagesOf(good).at(1);
        std::vector<unsigned char> bad;
        for (std::size_t at = setup.body; at < setup.end && bad.empty(); ++at)
            for (int bit = 0; bit < 8 && bad.empty(); ++bit) {
                std::vector<unsigned char> bytes = good;
                bytes[at] ^= static_cast<unsigned char>(1 << bit);
                withPageChecksum(bytes, setup);
                if (failsAtFirstRead(bytes)) bad = bytes;
            }
        ASSERT_FALSE(bad.empty()) << "no one-bit change of the setup header fails that way";
        writeBytes("sound/books.ogg", bad);
        const int sound = LoadSound("sound\\books.ogg", 3, -1);
        ASSERT_GE(sound, 0) << "the stream opens, so the mixer takes the file";
        // A piece of music fails at its start (the stream's first read); its books are left half
        // made, so it is never read again: a second start stays silent too.
        for (int start = 0; start < 2; ++start) {
            PlaySound(sound, kPlayOnce, 1);
            EXPECT_EQ(IsSoundPlaying(sound), 0) << "no samples came out, start " << start;
        }
    }
}

}  // namespace
