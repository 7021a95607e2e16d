// The checks that keep bad files away from the decoders: PNG chunks and size, Ogg pages and the
// bound on how long the packets can decode to.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ogg_header.h"
#include "png_header.h"

using namespace sdl_layer;

namespace {

using Bytes = std::vector<unsigned char>;

void put32be(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
}

void putChunk(Bytes& b, const char* type, const Bytes& data) {
    put32be(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    put32be(b, 0);  // CRC: the decoder's business
}

Bytes png(std::uint32_t w, std::uint32_t h, bool withEnd = true) {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32be(header, w);
    put32be(header, h);
    header.insert(header.end(), {8, 2, 0, 0, 0});
    putChunk(b, "IHDR", header);
    putChunk(b, "IDAT", Bytes(20, 0));
    if (withEnd) putChunk(b, "IEND", {});
    return b;
}

TEST(InspectPng, ReadsTheSizeOfAWholeFile) {
    const auto size = inspectPng(png(32, 64));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 32u);
    EXPECT_EQ(size->height, 64u);
}

TEST(InspectPng, RefusesWhatTheDecoderShouldNeverSee) {
    EXPECT_FALSE(inspectPng(png(100000, 100000)));
    EXPECT_FALSE(inspectPng(png(kMaxImageSide + 1, 1)));
    EXPECT_FALSE(inspectPng(png(0, 10)));
    EXPECT_FALSE(inspectPng(png(16, 16, false)));  // cut before IEND
    Bytes chunkTooLong = png(16, 16);
    chunkTooLong[33 + 3] = 200;  // the IDAT length now runs past the end
    EXPECT_FALSE(inspectPng(chunkTooLong));
    Bytes noHeaderFirst = png(16, 16);
    std::memcpy(&noHeaderFirst[12], "IDAT", 4);
    EXPECT_FALSE(inspectPng(noHeaderFirst));
    EXPECT_FALSE(inspectPng(Bytes{}));
    EXPECT_TRUE(inspectPng(png(kMaxImageSide, kMaxImageSide)));
}

// A page with the given packets, each of the given sizes (below 255 bytes).
void putPage(Bytes& b, unsigned char flags, std::uint32_t serial, const std::vector<Bytes>& packets) {
    b.insert(b.end(), {'O', 'g', 'g', 'S', 0, flags});
    b.insert(b.end(), 8, 0);  // granule position
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(serial >> (8 * i)));
    b.insert(b.end(), 8, 0);  // sequence number, CRC
    b.push_back(static_cast<unsigned char>(packets.size()));
    for (const Bytes& p : packets) b.push_back(static_cast<unsigned char>(p.size()));
    for (const Bytes& p : packets) b.insert(b.end(), p.begin(), p.end());
}

Bytes identification(std::uint32_t rate, unsigned char blockSizes) {
    Bytes p{0x01, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<unsigned char>(rate >> (8 * i)));
    p.insert(p.end(), 12, 0);  // bit rates
    p.push_back(blockSizes);
    p.push_back(1);  // framing
    return p;
}

constexpr std::uint32_t kSerial = 7;
constexpr unsigned char kBlocks256And2048 = 0xb8;  // long blocks of 2048: up to 1024 samples a packet

// A stream at 8000 Hz with `audioPackets` one-byte packets: each may decode to 1024 samples.
Bytes ogg(std::size_t audioPackets, bool withEnd = true) {
    Bytes b;
    putPage(b, 0x02, kSerial, {identification(8000, kBlocks256And2048)});
    putPage(b, 0x00, kSerial, {Bytes(10, 3), Bytes(20, 5)});  // comment and setup
    std::size_t left = audioPackets;
    while (left > 0) {
        const std::size_t n = std::min<std::size_t>(left, 200);
        left -= n;
        putPage(b, (left == 0 && withEnd) ? 0x04 : 0x00, kSerial, std::vector<Bytes>(n, Bytes{0}));
    }
    return b;
}

TEST(InspectOggVorbis, BoundsTheDecodedLengthByThePackets) {
    const auto info = inspectOggVorbis(ogg(1000));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->sampleRate, 8000u);
    EXPECT_EQ(info->audioPackets, 1000u);
    EXPECT_EQ(info->longBlock, 2048u);
    EXPECT_DOUBLE_EQ(info->maxSeconds, 1000.0 * 1024 / 8000);
}

// A few kilobytes of tiny packets could decode to hours of samples: refused unread.
TEST(InspectOggVorbis, RefusesFilesThatCouldDecodeTooLong) {
    const std::size_t packetsInTenMinutes = static_cast<std::size_t>(kMaxSoundSeconds * 8000 / 1024);
    EXPECT_TRUE(inspectOggVorbis(ogg(packetsInTenMinutes)));
    EXPECT_FALSE(inspectOggVorbis(ogg(packetsInTenMinutes + 1)));
}

TEST(InspectOggVorbis, RefusesForeignCutAndChainedStreams) {
    EXPECT_FALSE(inspectOggVorbis(ogg(100, false)));  // no end-of-stream page: cut short
    Bytes cutInPage = ogg(100);
    cutInPage.erase(cutInPage.end() - 10, cutInPage.end());
    EXPECT_FALSE(inspectOggVorbis(cutInPage));
    Bytes chained = ogg(10);
    const Bytes second = ogg(10);
    chained.insert(chained.end(), second.begin(), second.end());
    EXPECT_FALSE(inspectOggVorbis(chained));
    Bytes notVorbis;
    Bytes opus(30, 0);
    std::memcpy(opus.data(), "OpusHead", 8);
    putPage(notVorbis, 0x06, kSerial, {opus});
    EXPECT_FALSE(inspectOggVorbis(notVorbis));
    Bytes badBlocks;
    putPage(badBlocks, 0x02, kSerial, {identification(8000, 0xf8)});  // long block of 2^15
    EXPECT_FALSE(inspectOggVorbis(badBlocks));
    EXPECT_FALSE(inspectOggVorbis(png(8, 8)));
    EXPECT_FALSE(inspectOggVorbis(Bytes{}));
}

}  // namespace
