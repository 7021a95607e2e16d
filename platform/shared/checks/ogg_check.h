// What an Ogg Vorbis file claims about itself, read without decoding it.
//
// Decoding a whole sound into memory is the one place where a small file can ask for a great deal
// of memory: a Vorbis packet of a few bytes may decode to thousands of samples. Each packet decodes
// to at most half the long block size, so counting the packets bounds the decoded length before
// the decoder runs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform_shared {

// Longer sounds are refused before decoding; the game's longest piece of music is a few minutes.
inline constexpr double kMaxSoundSeconds = 600.0;

struct OggVorbisInfo {
    int channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint64_t audioPackets = 0;
    std::uint32_t longBlock = 0;  // samples
    double maxSeconds = 0.0;      // the longest the audio packets can decode to
    double seconds = 0.0;         // the length the last page claims (its granule position)
};

// The stream's description, when the bytes are one whole logical Ogg Vorbis stream: pages complete
// from the first (beginning of stream, Vorbis identification header) to the last (end of stream).
std::optional<OggVorbisInfo> inspectOggVorbis(std::span<const unsigned char> bytes);

}  // namespace platform_shared
