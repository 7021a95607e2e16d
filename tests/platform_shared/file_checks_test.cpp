// The checks that keep bad files away from the decoders: PNG chunks and size, Ogg pages and the
// bound on how long the packets can decode to.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "checks/ogg_check.h"
#include "checks/png_check.h"

using namespace platform_shared;

namespace {

using Bytes = std::vector<unsigned char>;

void put32be(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
}

void putChunk(Bytes& b, const char* type, const Bytes& data) {
    put32be(b, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    put32be(b, pngCrc({b.data() + typeAt, data.size() + 4}));
}

struct Header {
    std::uint32_t w = 16;
    std::uint32_t h = 16;
    unsigned char depth = 8;
    unsigned char colour = 2;  // RGB
    unsigned char compression = 0;
    unsigned char filter = 0;
    unsigned char interlace = 0;
};

Bytes ihdr(const Header& h) {
    Bytes data;
    put32be(data, h.w);
    put32be(data, h.h);
    data.insert(data.end(), {h.depth, h.colour, h.compression, h.filter, h.interlace});
    return data;
}

const Bytes kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// A file of the signature and these chunks, each framed with its length and CRC.
Bytes pngOf(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes b = kSignature;
    for (const auto& [type, data] : chunks) putChunk(b, type, data);
    return b;
}

Bytes png(std::uint32_t w, std::uint32_t h, bool withEnd = true) {
    Bytes b = kSignature;
    putChunk(b, "IHDR", ihdr({.w = w, .h = h}));
    putChunk(b, "IDAT", Bytes(20, 0));
    if (withEnd) putChunk(b, "IEND", {});
    return b;
}

TEST(InspectPng, ChunkCrcIsTheOnePngUses) {
    const Bytes iend{'I', 'E', 'N', 'D'};
    EXPECT_EQ(pngCrc(iend), 0xae426082u);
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

// Pictures are decoded after LoadImage has answered, so whatever libpng refuses before the
// compressed data is refused here: the header's fields, the critical chunks and their CRCs.
TEST(InspectPng, RefusesWhatLibpngRefusesBeforeTheData) {
    struct Case {
        const char* name;
        Bytes file;
        bool takes;
    };
    const Bytes data(20, 0);
    const Bytes palette(6, 0);
    auto withHeader = [&](const Header& h) { return pngOf({{"IHDR", ihdr(h)}, {"IDAT", data}, {"IEND", {}}}); };
    Bytes damagedIdat = png(16, 16);
    damagedIdat[33 + 8 + 5] ^= 0x01;  // a bit of the data flipped: the CRC no longer matches
    Bytes damagedText = pngOf({{"IHDR", ihdr({})}, {"tEXt", Bytes(8, 'a')}, {"IDAT", data}, {"IEND", {}}});
    damagedText[33 + 8 + 2] ^= 0x01;
    const Case cases[] = {
        {"grey, 1 bit", withHeader({.depth = 1, .colour = 0}), true},
        {"palette, 4 bits", pngOf({{"IHDR", ihdr({.depth = 4, .colour = 3})}, {"PLTE", palette}, {"IDAT", data}, {"IEND", {}}}), true},
        {"RGBA, 16 bits, interlaced", withHeader({.depth = 16, .colour = 6, .interlace = 1}), true},
        {"depth 3", withHeader({.depth = 3}), false},
        {"colour type 5", withHeader({.colour = 5}), false},
        {"RGB of 4 bits", withHeader({.depth = 4, .colour = 2}), false},
        {"palette of 16 bits", withHeader({.depth = 16, .colour = 3}), false},
        {"compression 1", withHeader({.compression = 1}), false},
        {"filter 64", withHeader({.filter = 64}), false},
        {"interlace 2", withHeader({.interlace = 2}), false},
        {"IDAT's CRC wrong", damagedIdat, false},
        {"a text chunk's CRC wrong", damagedText, true},  // libpng skips a damaged ancillary chunk
        {"no IDAT", pngOf({{"IHDR", ihdr({})}, {"IEND", {}}}), false},
        {"palette picture without PLTE", withHeader({.colour = 3}), false},
        {"PLTE not of whole colours", pngOf({{"IHDR", ihdr({.colour = 3})}, {"PLTE", Bytes(5, 0)}, {"IDAT", data}, {"IEND", {}}}), false},
        {"two PLTE", pngOf({{"IHDR", ihdr({})}, {"PLTE", palette}, {"PLTE", palette}, {"IDAT", data}, {"IEND", {}}}), false},
        {"two IHDR", pngOf({{"IHDR", ihdr({})}, {"IHDR", ihdr({})}, {"IDAT", data}, {"IEND", {}}}), false},
        {"unknown critical chunk", pngOf({{"IHDR", ihdr({})}, {"XYZW", data}, {"IDAT", data}, {"IEND", {}}}), false},
        {"chunk type not of letters", pngOf({{"IHDR", ihdr({})}, {"ab1d", data}, {"IDAT", data}, {"IEND", {}}}), false},
        {"unknown ancillary chunk", pngOf({{"IHDR", ihdr({})}, {"xyZW", data}, {"IDAT", data}, {"IEND", {}}}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(inspectPng(c.file).has_value(), c.takes) << c.name;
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
