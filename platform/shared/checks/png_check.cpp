/*
 * Walks the chunks behind the PNG signature and returns the width and height from the header
 * chunk, without inflating any image data. Flags set by earlier chunks decide what may follow:
 * IHDR comes first, a palette image needs its PLTE before IDAT, and IEND counts only after IDAT.
 * The size is handed out on reaching IEND, and bytes behind that chunk are not looked at.
 */
#include "png_check.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform_shared {

namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around the data
constexpr std::uint32_t kIhdrLength = 13;
constexpr std::uint32_t kMaxChunkLength = 0x7fffffffu;  // the PNG limit
constexpr unsigned kPaletteColourType = 3;
constexpr std::uint32_t kMaxPaletteLength = 256 * 3;

// Entry n is what remains of byte n after eight shifts through the reflected CRC-32 polynomial,
// which lets pngCrc take a whole byte per step.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

// PNG stores its numbers high byte first: 00 00 02 80 reads as 640.
std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

bool typeIs(const unsigned char* p, const char* type) { return std::memcmp(p, type, 4) == 0; }

// libpng refuses a chunk type of anything but four ASCII letters.
bool lettersOnly(const unsigned char* type) {
    return std::all_of(type, type + 4, [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// A lower-case first letter marks an ancillary chunk, which libpng skips when it is damaged.
bool critical(const unsigned char* type) { return (type[0] & 0x20) == 0; }

// The header fields libpng refuses a file for (png_check_IHDR), past the size.
bool validHeaderFields(const unsigned char* data) {
    const unsigned depth = data[8];
    const unsigned colour = data[9];
    const bool depthKnown = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    const bool colourKnown = colour == 0 || colour == 2 || colour == 3 || colour == 4 || colour == 6;
    // Palette images stop at 8 bits, greyscale (0) takes any known depth, and the other types need
    // 8 or 16: colour 2 at depth 4 fails, and so does colour 3 at depth 16.
    const bool depthFitsColour = colour == kPaletteColourType ? depth <= 8 : (colour == 0 || depth >= 8);
    const bool compression = data[10] == 0;
    const bool filter = data[11] == 0;
    const bool interlace = data[12] <= 1;
    return depthKnown && colourKnown && depthFitsColour && compression && filter && interlace;
}

}  // namespace

std::uint32_t pngCrc(std::span<const unsigned char> typeAndData) {
    // The register starts with all bits set and is inverted at the end, as CRC-32 asks; an empty
    // span therefore gives 0.
    std::uint32_t c = 0xffffffffu;
    for (const unsigned char byte : typeAndData) c = kCrcTable[(c ^ byte) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::optional<PngSize> inspectPng(std::span<const unsigned char> bytes) {
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return std::nullopt;

    PngSize size;
    bool first = true;
    bool palette = false;
    bool hasPalette = false;
    bool hasData = false;
    std::size_t at = kSignature.size();
    // This subtraction cannot wrap: the signature was found to fit, and at moves on only over
    // chunks that fit too.
    while (bytes.size() - at >= kChunkFrame) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t length = bigEndian32(chunk);
        // The length leaves out the 12 frame bytes: with 20 bytes left, a length of 8 passes and 9
        // is refused. The upper limit also keeps length + 4u below within 32 bits.
        if (length > kMaxChunkLength || length > bytes.size() - at - kChunkFrame) return std::nullopt;
        const unsigned char* type = chunk + 4;
        const unsigned char* data = chunk + 8;
        if (!lettersOnly(type)) return std::nullopt;
        // The checksum covers the type as well as the data, hence the four extra bytes, and is
        // stored right behind the data.
        if (critical(type) && pngCrc({type, length + 4u}) != bigEndian32(data + length)) return std::nullopt;
        if (first) {
            if (!typeIs(type, "IHDR") || length != kIhdrLength) return std::nullopt;
            size.width = bigEndian32(data);
            size.height = bigEndian32(data + 4);
            if (size.width == 0 || size.height == 0 || size.width > kMaxImageSide ||
                size.height > kMaxImageSide || !validHeaderFields(data))
                return std::nullopt;
            palette = data[9] == kPaletteColourType;
            first = false;
        } else if (typeIs(type, "PLTE")) {
            // A second PLTE is refused for any colour type, but the length matters only to a
            // palette image: 768 bytes make 256 entries, while 10 bytes are no whole number of
            // them.
            if (hasPalette || (palette && !hasData && (length % 3 != 0 || length > kMaxPaletteLength)))
                return std::nullopt;
            hasPalette = true;
        } else if (typeIs(type, "IDAT")) {
            if (palette && !hasPalette) return std::nullopt;
            hasData = true;
        } else if (typeIs(type, "IEND")) {
            return hasData ? std::optional<PngSize>(size) : std::nullopt;
        } else if (critical(type)) {
            return std::nullopt;  // a second IHDR, or a critical chunk libpng does not know
        }
        at += kChunkFrame + length;
    }
    return std::nullopt;  // ran out of bytes before IEND: truncated
}

}  // namespace platform_shared
