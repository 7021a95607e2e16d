// Mono 44.1 kHz Ogg Vorbis in memory: encoding with a fixed stream serial number (so equal
// samples give equal bytes) and decoding back, to check what a player will actually hear.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

std::string encodeOgg(const std::vector<float>& samples, float quality, std::uint32_t serial);
std::vector<float> decodeOgg(const std::string& bytes);

}  // namespace assetgen
