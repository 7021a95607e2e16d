/*
 * Checks that a byte buffer has the structure of a PNG file and gives its picture size, without
 * decoding a pixel. The walk starts behind the signature, takes the size from the first chunk,
 * which must be IHDR, and hops from chunk to chunk by their lengths until IEND. Bytes that run out
 * earlier, or a size outside the limits, give no result.
 */
#include "png_header.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace sdl_layer {

namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around the data
constexpr std::uint32_t kIhdrLength = 13;
constexpr std::uint32_t kMaxChunkLength = 0x7fffffffu;  // the PNG limit

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

bool typeIs(const unsigned char* p, const char* type) { return std::memcmp(p, type, 4) == 0; }

}  // namespace

std::optional<PngSize> inspectPng(std::span<const unsigned char> bytes) {
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return std::nullopt;

    PngSize size;
    bool first = true;
    std::size_t at = kSignature.size();
    // at never passes the end, so this subtraction cannot wrap.
    while (bytes.size() - at >= kChunkFrame) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t length = bigEndian32(chunk);
        // The length is compared with what is left, not added to at, so a huge value cannot
        // overflow.
        if (length > kMaxChunkLength || length > bytes.size() - at - kChunkFrame) return std::nullopt;
        const unsigned char* type = chunk + 4;
        if (first) {
            if (!typeIs(type, "IHDR") || length != kIhdrLength) return std::nullopt;
            size.width = bigEndian32(chunk + 8);
            size.height = bigEndian32(chunk + 12);
            if (size.width == 0 || size.height == 0 || size.width > kMaxImageSide ||
                size.height > kMaxImageSide)
                return std::nullopt;
            first = false;
        }
        if (typeIs(type, "IEND")) return size;
        // IHDR, for example, moves at from 8 to 8 + 12 + 13 = 33.
        at += kChunkFrame + length;
    }
    return std::nullopt;  // ran out of bytes before IEND: truncated
}

}  // namespace sdl_layer
