/*
 * Walks the pages of an Ogg stream from front to back and works out from their headers how long
 * the sound can be, without decoding it. The first page has to carry the Vorbis identification
 * header, which supplies the rate and block size; later pages add to the packet count and must
 * keep the first page's serial number. Lengths are checked against the bytes left before the data
 * behind them is read. A description comes back only if the last page read carries the end flag
 * and ends where the bytes end.
 */
#include "ogg_check.h"

#include <algorithm>
#include <cstring>

namespace platform_shared {

namespace {

constexpr std::size_t kPageHeader = 27;
constexpr unsigned char kContinued = 0x01;
constexpr unsigned char kBeginOfStream = 0x02;
constexpr unsigned char kEndOfStream = 0x04;
constexpr unsigned char kLacingEndsPacket = 255;  // a lacing value below this ends a packet
constexpr std::uint64_t kHeaderPackets = 3;       // identification, comment, setup

constexpr std::size_t kIdentificationLength = 30;
constexpr int kMinBlockExponent = 6;   // 64 samples
constexpr int kMaxBlockExponent = 13;  // 8192 samples

// Put together byte by byte, so neither the host's byte order nor the alignment of p matters.
std::uint32_t littleEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

std::uint64_t littleEndian64(const unsigned char* p) {
    return std::uint64_t{littleEndian32(p)} | (std::uint64_t{littleEndian32(p + 4)} << 32);
}

// Reads the Vorbis identification header at the start of the first page's body.
bool readIdentification(const unsigned char* body, std::size_t length, OggVorbisInfo& info) {
    if (length < kIdentificationLength || body[0] != 0x01 || std::memcmp(body + 1, "vorbis", 6) != 0)
        return false;
    if (littleEndian32(body + 7) != 0) return false;  // version
    info.channels = body[11];
    info.sampleRate = littleEndian32(body + 12);
    // One byte holds both exponents, the short block's in the low half: 0xb8 gives 8 and 11, so
    // blocks of 256 and 2048 samples.
    const int shortExponent = body[28] & 0x0f;
    const int longExponent = body[28] >> 4;
    if (info.channels == 0 || info.sampleRate == 0) return false;
    if (shortExponent < kMinBlockExponent || longExponent > kMaxBlockExponent ||
        shortExponent > longExponent)
        return false;
    if ((body[29] & 0x01) == 0) return false;  // framing bit
    info.longBlock = 1u << longExponent;
    return true;
}

}  // namespace

std::optional<OggVorbisInfo> inspectOggVorbis(std::span<const unsigned char> bytes) {
    OggVorbisInfo info;
    std::uint64_t packets = 0;
    std::uint32_t serial = 0;
    bool first = true;
    bool ended = false;
    std::uint64_t lastGranule = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (ended) return std::nullopt;  // pages after the end of the stream: chained or foreign
        if (bytes.size() - at < kPageHeader) return std::nullopt;
        const unsigned char* page = bytes.data() + at;
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) return std::nullopt;
        const unsigned char flags = page[5];
        const std::size_t segments = page[26];
        if (bytes.size() - at - kPageHeader < segments) return std::nullopt;
        const unsigned char* lacing = page + kPageHeader;
        std::size_t bodyLength = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            bodyLength += lacing[i];
            // A packet of 600 bytes is laced as 255, 255, 90 and counts once, at the 90; one of
            // exactly 255 bytes needs a closing 0. A packet that runs on into the next page is
            // counted where it ends.
            if (lacing[i] < kLacingEndsPacket) ++packets;
        }
        const std::size_t headerLength = kPageHeader + segments;
        if (bytes.size() - at - headerLength < bodyLength) return std::nullopt;

        const std::uint32_t pageSerial = littleEndian32(page + 14);
        if (first) {
            if ((flags & kBeginOfStream) == 0 || (flags & kContinued) != 0) return std::nullopt;
            if (!readIdentification(page + headerLength, bodyLength, info)) return std::nullopt;
            serial = pageSerial;
            first = false;
        } else if ((flags & kBeginOfStream) != 0 || pageSerial != serial) {
            return std::nullopt;  // a second logical stream
        }
        ended = (flags & kEndOfStream) != 0;
        if (ended) lastGranule = littleEndian64(page + 6);
        at += headerLength + bodyLength;
    }
    if (first || !ended) return std::nullopt;  // empty, or cut short before the last page
    if (packets < kHeaderPackets) return std::nullopt;

    // The check above keeps this unsigned subtraction from wrapping.
    info.audioPackets = packets - kHeaderPackets;
    // With 100 audio packets and a long block of 2048, that is 100 x 1024 = 102400 samples, about
    // 2.3 seconds at 44100 Hz.
    const double maxSamples = static_cast<double>(info.audioPackets) * (info.longBlock / 2);
    info.maxSeconds = maxSamples / info.sampleRate;
    if (info.maxSeconds > kMaxSoundSeconds) return std::nullopt;
    // A granule past what the packets can make (or -1, "none") is a damaged page: the bound then.
    info.seconds = std::min(static_cast<double>(lastGranule) / info.sampleRate, info.maxSeconds);
    return info;
}

}  // namespace platform_shared
