// What a PNG file claims about itself, read without decoding it: the decoder only ever sees files
// whose picture is of a sane size and whose chunks run whole up to IEND. Pictures are decoded
// after LoadImage has answered (image_decoder.h), so this check is what LoadImage decides by: it
// refuses every file whose header or chunks libpng would refuse, and only a file whose compressed
// data itself is broken gets past it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform_shared {

// Larger pictures are refused before decoding; the game's largest is the 640 x 480 screen.
inline constexpr std::uint32_t kMaxImageSide = 4096;

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The picture size, when the bytes are a whole PNG file (signature, IHDR first, every chunk
// complete up to IEND) of at most kMaxImageSide on each side, whose IHDR fields are valid, whose
// critical chunks are the four PNG knows with their CRCs right, with image data (and, for a
// palette picture, its palette before it).
std::optional<PngSize> inspectPng(std::span<const unsigned char> bytes);

// The CRC a chunk ends with, over its type and data.
std::uint32_t pngCrc(std::span<const unsigned char> typeAndData);

}  // namespace platform_shared
