// Mono Ogg Vorbis in memory: encoding with a fixed stream serial number (so equal samples give
// equal bytes) and decoding back, to check what a player will actually hear. The generator's
// sounds and the SDL layer's test sounds are both written with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

std::string encodeOgg(const std::vector<float>& samples, int rate, float quality, std::uint32_t serial);
std::vector<float> decodeOgg(const std::string& bytes);

}  // namespace assetgen
